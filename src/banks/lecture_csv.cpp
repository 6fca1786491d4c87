/*
 * Parses CSV text held as a view. LecteurCsv walks it with m_pos through suivant,
 * lis_enregistrement, champ and champ_entre_guillemets, returning views into the text, or into
 * m_decodes for unquoted fields; these last until the next record. A quoted field runs over lines
 * only when se_ferme_plus_loin finds it closed within SAUTS_MAX breaks. suivant then rereads the
 * record bound to its line if the joined record's field count differs from the expected one.
 * EnregistrementsCsv feeds it one decoded line at a time, and rereads a malformed record with
 * lines read ahead.
 */
#include "banks/lecture_csv.h"

namespace {

bool fin_de_ligne(QChar c) { return c == u'\n' || c == u'\r'; }
bool fin_de_champ(QChar c) { return c == u',' || fin_de_ligne(c); }

} // namespace

qsizetype LecteurCsv::fin_non_guillemetee(qsizetype depuis) const
{
    const QChar *d = m_texte.data();
    const qsizetype n = m_texte.size();
    // Only a comma or a line end stops it, so a quote inside an unquoted field stays as it is.
    while (depuis < n && !fin_de_champ(d[depuis]))
        ++depuis;
    return depuis;
}

bool LecteurCsv::se_ferme_plus_loin(qsizetype ouverture, qsizetype q) const
{
    const QChar *d = m_texte.data();
    const qsizetype n = m_texte.size();
    // A comma on the opening line: a row's fields, not a name.
    for (qsizetype i = ouverture + 1; i < q; ++i)
        if (d[i] == u',')
            return false;
    // Counts the line breaks crossed; one more than SAUTS_MAX refuses the multi-line reading.
    int sauts = 0;
    while (q < n) {
        if (d[q] == u',') {
            return false;
        } else if (fin_de_ligne(d[q])) {
            if (++sauts > SAUTS_MAX)
                return false;
            // CRLF is stepped over as a single break.
            q += d[q] == u'\r' && q + 1 < n && d[q + 1] == u'\n' ? 2 : 1;
        } else if (d[q] != u'"') {
            ++q;
        } else if (q + 1 < n && d[q + 1] == u'"') {
            // A doubled quote is an escaped one and does not close the field.
            q += 2;
        } else {
            // The first lone quote decides: it closes the field only when a separator or the end
            // of the text follows it.
            return q + 1 == n || fin_de_champ(d[q + 1]);
        }
    }
    return false;
}

QStringView LecteurCsv::champ_entre_guillemets()
{
    const qsizetype ouverture = m_pos;
    const QChar *d = m_texte.data();
    const qsizetype n = m_texte.size();
    QString decode;
    bool a_decoder = false;
    bool sur_plusieurs_lignes = false;
    qsizetype debut = ouverture + 1;
    for (;;) {
        qsizetype q = debut;
        // Until sur_plusieurs_lignes is set, the scan stops at a line end, so a field is first
        // read as bound to its line.
        while (q < n && d[q] != u'"' && (sur_plusieurs_lignes || !fin_de_ligne(d[q])))
            ++q;
        if (q == n || d[q] != u'"') {
            if (!sur_plusieurs_lignes && m_sur_plusieurs_lignes && q < n && se_ferme_plus_loin(ouverture, q)) {
                // Its closing quote lies on a later line: the field runs to it.
                sur_plusieurs_lignes = true;
                continue;
            }
            // Not closed: the field ends with its line.
            m_malforme = true;
            // The malformed field is returned raw, opening quote included, and reading resumes at
            // its line end.
            m_pos = q;
            return m_texte.sliced(ouverture, q - ouverture);
        }
        if (q + 1 < n && d[q + 1] == u'"') {
            // Keeps the text up to and including the first quote of the pair, then resumes after
            // the second.
            decode.append(m_texte.sliced(debut, q + 1 - debut));
            a_decoder = true;
            debut = q + 2;
            continue;
        }
        if (sur_plusieurs_lignes) {
            // The breaks inside the field go into m_sauts so that the next record's line number
            // moves past them; CRLF counts once, through its LF.
            for (qsizetype i = ouverture; i < q; ++i)
                m_sauts += d[i] == u'\n' || (d[i] == u'\r' && d[i + 1] != u'\n');
        }
        const qsizetype apres = fin_non_guillemetee(q + 1);
        // Fast path, with no escaped quote and nothing after the closing quote: a view into the
        // text, with no copy. Example: for "ab"x, the decoded field is abx.
        if (!a_decoder && apres == q + 1) {
            m_pos = apres;
            return m_texte.sliced(ouverture + 1, q - ouverture - 1);
        }
        decode.append(m_texte.sliced(debut, q - debut));
        decode.append(m_texte.sliced(q + 1, apres - q - 1));
        m_pos = apres;
        // Kept in m_decodes so that the returned view outlives this call; lis_enregistrement
        // clears it at the next record.
        m_decodes.append(std::move(decode));
        return m_decodes.last();
    }
}

QStringView LecteurCsv::champ()
{
    if (m_pos < m_texte.size() && m_texte.at(m_pos) == u'"')
        return champ_entre_guillemets();
    const qsizetype debut = m_pos;
    m_pos = fin_non_guillemetee(m_pos);
    return m_texte.sliced(debut, m_pos - debut);
}

bool LecteurCsv::suivant(QList<QStringView> &champs)
{
    if (m_pos >= m_texte.size()) {
        champs.clear();
        m_decodes.clear();
        m_malforme = false;
        return false;
    }
    const bool premier = m_ligne == 0;
    m_ligne += 1 + m_sauts;
    const qsizetype debut = m_pos;
    lis_enregistrement(champs);
    if (m_sauts > 0 && m_attendus >= 0 && champs.size() != m_attendus) {
        // Joined over lines, the record has not a row's fields: its quote is
        // a stray one, which ends with its line.
        m_pos = debut;
        m_sur_plusieurs_lignes = false;
        lis_enregistrement(champs);
        m_sur_plusieurs_lignes = true;
    }
    // Unless attend_champs gave a count, the first record (the header) sets it.
    if (premier && m_attendus < 0)
        m_attendus = int(champs.size());
    return true;
}

void LecteurCsv::lis_enregistrement(QList<QStringView> &champs)
{
    champs.clear();
    m_decodes.clear();
    m_malforme = false;
    m_sauts = 0;
    for (;;) {
        // A comma at the very end of the text still yields a last empty field: "a," gives two
        // fields.
        champs.append(champ());
        if (m_pos >= m_texte.size())
            return;
        const QChar c = m_texte.at(m_pos++);
        if (c == u',')
            continue;
        if (c == u'\r' && m_pos < m_texte.size() && m_texte.at(m_pos) == u'\n')
            ++m_pos;
        return;
    }
}

bool EnregistrementsCsv::suivant(QList<QStringView> &champs)
{
    if (!m_en_avance.isEmpty()) {
        // Lines left over from an earlier look-ahead come first, in order; m_tampon keeps their
        // text alive for the views.
        m_tampon = m_en_avance.takeFirst();
        m_texte = m_tampon;
    } else if (m_lignes.suivante()) {
        m_texte = m_lignes.ligne();
    } else {
        return false;
    }
    m_numero = m_prochain++;
    m_lecteur = LecteurCsv(m_texte);
    m_lecteur.attend_champs(m_attendus);
    if (!m_lecteur.suivant(champs)) {
        // An empty line gives false from the reader, and is reported as one empty field.
        champs = {QStringView(u"")};
        return true;
    }
    if (!m_lecteur.malforme()) {
        if (m_attendus < 0)
            m_attendus = int(champs.size());
        return true;
    }
    // A quoted field open at the line's end: read again with the lines it
    // may run over, which the next records take when it does not.
    QString texte = m_texte.toString(); // the next line is decoded where this one is
    // Reads up to SAUTS_MAX lines ahead, counting those already held.
    while (m_en_avance.size() < LecteurCsv::SAUTS_MAX && m_lignes.suivante())
        m_en_avance.append(m_lignes.ligne().toString());
    qsizetype fin = texte.size();
    for (const QString &ligne : std::as_const(m_en_avance))
        texte += QLatin1Char('\n') + ligne;
    m_tampon = std::move(texte);
    m_lecteur = LecteurCsv(m_tampon);
    m_lecteur.attend_champs(m_attendus);
    m_lecteur.suivant(champs);
    const int prises = m_lecteur.nb_lignes() - 1;
    // Extends the record's text over the lines it took, each adding one LF. Example: an own line
    // of 10 characters plus one taken line of 5 gives fin 16.
    for (int k = 0; k < prises; ++k)
        fin += 1 + m_en_avance.at(k).size();
    m_texte = QStringView(m_tampon).first(fin);
    // Lines the record did not take stay queued for the next records, and the line numbering skips
    // those it took.
    m_en_avance.remove(0, prises);
    m_prochain += prises;
    if (m_attendus < 0)
        m_attendus = int(champs.size());
    return true;
}
