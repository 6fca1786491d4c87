#include "banks/lecture_csv.h"

namespace {

bool fin_de_champ(QChar c) { return c == u',' || c == u'\n' || c == u'\r'; }

} // namespace

qsizetype LecteurCsv::fin_non_guillemetee(qsizetype depuis) const
{
    const QChar *d = m_texte.data();
    const qsizetype n = m_texte.size();
    while (depuis < n && !fin_de_champ(d[depuis]))
        ++depuis;
    return depuis;
}

QStringView LecteurCsv::champ_entre_guillemets()
{
    const qsizetype ouverture = m_pos;
    const QChar *d = m_texte.data();
    const qsizetype n = m_texte.size();
    QString decode;
    bool a_decoder = false;
    qsizetype debut = ouverture + 1;
    for (;;) {
        qsizetype q = debut;
        while (q < n && d[q] != u'"' && d[q] != u'\n' && d[q] != u'\r')
            ++q;
        if (q == n || d[q] != u'"') {
            // Not closed on its line: the field ends with the line.
            m_malforme = true;
            m_pos = q;
            return m_texte.sliced(ouverture, q - ouverture);
        }
        if (q + 1 < n && d[q + 1] == u'"') {
            decode.append(m_texte.sliced(debut, q + 1 - debut));
            a_decoder = true;
            debut = q + 2;
            continue;
        }
        const qsizetype apres = fin_non_guillemetee(q + 1);
        if (!a_decoder && apres == q + 1) {
            m_pos = apres;
            return m_texte.sliced(ouverture + 1, q - ouverture - 1);
        }
        decode.append(m_texte.sliced(debut, q - debut));
        decode.append(m_texte.sliced(q + 1, apres - q - 1));
        m_pos = apres;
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
    champs.clear();
    m_decodes.clear();
    m_malforme = false;
    if (m_pos >= m_texte.size())
        return false;
    ++m_ligne;
    for (;;) {
        champs.append(champ());
        if (m_pos >= m_texte.size())
            return true;
        const QChar c = m_texte.at(m_pos++);
        if (c == u',')
            continue;
        if (c == u'\r' && m_pos < m_texte.size() && m_texte.at(m_pos) == u'\n')
            ++m_pos;
        return true;
    }
}
