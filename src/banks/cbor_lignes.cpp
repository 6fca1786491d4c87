#include "banks/cbor_lignes.h"

#include "common/ValueFile.h"

#include <QBuffer>
#include <QCborStreamReader>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <optional>

namespace {

enum : quint8 {
    ENTIER = EcrivainCbor::ENTIER,
    NEGATIF = EcrivainCbor::NEGATIF,
    TEXTE = EcrivainCbor::TEXTE,
    LISTE = EcrivainCbor::LISTE,
    TABLE = EcrivainCbor::TABLE
};

// ---- Fast reading of what the writer above writes. Anything else (lengths
// left open, other value forms) makes it give up, and the generic reader
// below reads the file instead.

// A cursor over the heads and texts of those bytes, nothing decoded: what
// reads a line at a time, or only finds where its values are.
class CurseurCbor
{
public:
    explicit CurseurCbor(QByteArrayView octets, qsizetype debut = 0)
        : m_debut(reinterpret_cast<const quint8 *>(octets.data())), m_p(m_debut + debut),
          m_fin(m_debut + octets.size())
    {
    }

    qsizetype position() const { return m_p - m_debut; }
    // The major type of the next value (at the end: none that a head takes).
    quint8 majeur() const { return m_p < m_fin ? quint8(*m_p >> 5) : quint8(0xff); }

    // A head of the given major type.
    bool tete(quint8 majeur, quint64 &n)
    {
        if (m_p >= m_fin || *m_p >> 5 != majeur)
            return false;
        const quint8 info = *m_p++ & 0x1f;
        if (info < 24) {
            n = info;
            return true;
        }
        const int k = info == 24 ? 1 : info == 25 ? 2 : info == 26 ? 4 : info == 27 ? 8 : 0;
        if (k == 0 || m_fin - m_p < k)
            return false;
        n = 0;
        for (int i = 0; i < k; ++i)
            n = n << 8 | *m_p++;
        return true;
    }

    // A head that counts values, each at least one byte: no more than are left.
    bool compte(quint8 majeur, quint64 &n) { return tete(majeur, n) && n <= quint64(m_fin - m_p); }

    // The bytes of a text.
    bool octets_texte(QByteArrayView &octets)
    {
        quint64 n = 0;
        if (!tete(TEXTE, n) || n > quint64(m_fin - m_p))
            return false;
        octets = QByteArrayView(m_p, qsizetype(n));
        m_p += n;
        return true;
    }

    // Passes over a line without decoding it.
    bool saute_ligne()
    {
        quint64 n = 0;
        if (!compte(LISTE, n))
            return false;
        for (quint64 i = 0; i < n; ++i) {
            if (m_p >= m_fin)
                return false;
            const quint8 majeur = *m_p >> 5;
            QByteArrayView octets;
            quint64 v = 0;
            if (majeur == TEXTE ? !octets_texte(octets) : (majeur != ENTIER && majeur != NEGATIF) || !tete(majeur, v))
                return false;
        }
        return true;
    }

protected:
    const quint8 *m_debut;
    const quint8 *m_p;
    const quint8 *m_fin;
};

// The lines themselves, decoded.
class LecteurRapide : public CurseurCbor
{
public:
    // With `partage`, equal texts of the lines read come back shared (a
    // reader of many lines); without, each is its own (a reader of one).
    explicit LecteurRapide(QByteArrayView octets, qsizetype debut = 0, bool partage = true)
        : CurseurCbor(octets, debut), m_partage(partage)
    {
    }

    // Those bytes as a text (invalid UTF-8 replaced, as the generic reader
    // does). With `partage`, equal texts come back as one shared QString.
    QString texte(QByteArrayView octets, bool partage = true)
    {
        if (octets.isEmpty())
            return QString();
        if (!partage || !m_partage)
            return QString::fromUtf8(octets);
        const auto trouve = m_textes.constFind(octets);
        if (trouve != m_textes.cend())
            return *trouve;
        return *m_textes.insert(octets, QString::fromUtf8(octets));
    }

    // A line; a text equal to the map key in hand (`cle`) shares it.
    bool ligne(lineAdherent &l, const QString *cle = nullptr, QByteArrayView cle_octets = {})
    {
        quint64 n = 0;
        if (!compte(LISTE, n))
            return false;
        QStringList valeurs;
        valeurs.reserve(qsizetype(n));
        QList<std::pair<int, qint64>> entiers;
        for (qsizetype i = 0; i < qsizetype(n); ++i) {
            if (m_p >= m_fin)
                return false;
            const quint8 majeur = *m_p >> 5;
            if (majeur == TEXTE) {
                QByteArrayView octets;
                if (!octets_texte(octets))
                    return false;
                if (cle && !octets.isEmpty() && octets == cle_octets) {
                    valeurs.append(*cle);
                } else if (i == champ_adherent::Licence) {
                    // Each player's own: the shared table would only grow.
                    valeurs.append(texte(octets, false));
                } else if (i < NB_DERNIERS) {
                    // Many values repeat the previous line's in the same place
                    // (colours, year, sex): found without the shared table.
                    auto &[vue, dernier] = m_derniers[i];
                    if (octets.isEmpty() || octets != vue) {
                        vue = octets;
                        dernier = texte(octets);
                    }
                    valeurs.append(dernier);
                } else {
                    valeurs.append(texte(octets));
                }
                continue;
            }
            quint64 v = 0;
            if ((majeur != ENTIER && majeur != NEGATIF) || !tete(majeur, v) || v > quint64(INT64_MAX))
                return false;
            entiers.append({int(i), majeur == ENTIER ? qint64(v) : -1 - qint64(v)});
            valeurs.append(QString());
        }
        l = lineAdherent(std::move(valeurs));
        for (const auto &[i, v] : entiers)
            l.metEntier(i, v);
        return true;
    }

private:
    bool m_partage;
    QHash<QByteArrayView, QString> m_textes; // views into the file, valid while it is read
    static constexpr qsizetype NB_DERNIERS = 32;
    std::pair<QByteArrayView, QString> m_derniers[NB_DERNIERS]; // the previous line's texts by place
};

// ---- The generic reader: any CBOR that the stream classes write.

// Reads a text through a reused buffer: the reader's own readString() grows a
// new buffer for every value. Nothing for a damaged text.
std::optional<QString> texte_cbor(QCborStreamReader &r)
{
    constexpr qsizetype TAILLE_MAX = 1 << 20;
    thread_local QByteArray tampon;
    QString texte;
    for (;;) {
        const qsizetype taille = r.currentStringChunkSize();
        if (taille > TAILLE_MAX)
            return std::nullopt;
        if (taille > tampon.size())
            tampon.resize(taille);
        const auto morceau = r.readStringChunk(tampon.data(), tampon.size());
        if (morceau.status != QCborStreamReader::Ok)
            return texte;
        if (texte.isEmpty())
            texte = QString::fromUtf8(tampon.constData(), morceau.data);
        else
            texte += QString::fromUtf8(tampon.constData(), morceau.data);
    }
}

// Reads one line. A value of a form the bank never writes is taken as text;
// a line that is not a list stops the reading (the file is then refused).
bool lit_ligne(QCborStreamReader &r, lineAdherent &ligne)
{
    if (!r.isArray())
        return false;
    QStringList textes;
    if (r.isLengthKnown())
        textes.reserve(qsizetype(std::min<quint64>(r.length(), 4096)));
    QList<int> entiers;
    if (!r.enterContainer())
        return false;
    while (r.lastError() == QCborError::NoError && r.hasNext()) {
        if (r.isString()) {
            auto texte = texte_cbor(r);
            if (!texte)
                return false;
            textes.append(std::move(*texte));
        } else if (r.isInteger()) {
            entiers.append(int(textes.size()));
            textes.append(QString::number(r.toInteger()));
            r.next();
        } else {
            textes.append(ValueFile::toText(QCborValue::fromCbor(r)));
        }
    }
    ligne = lineAdherent(std::move(textes));
    for (const int i : entiers)
        ligne.metEntier(i, *ligne.entier(i));
    return r.lastError() == QCborError::NoError && r.leaveContainer();
}

qsizetype fin_generique(QCborStreamReader &r)
{
    return r.lastError() == QCborError::NoError ? qsizetype(r.currentOffset()) : -1;
}

// A list (a map) of lines: by the fast reader, or when it gives up by the
// generic one; each reads one entry into the container.
template <typename Conteneur, typename Rapide, typename Generique>
qsizetype lit_conteneur(QByteArrayView octets, quint8 majeur, Conteneur &sortie, Rapide entree_rapide,
                        Generique entree_generique)
{
    {
        LecteurRapide r(octets);
        quint64 n = 0;
        Conteneur lu;
        bool ok = r.compte(majeur, n);
        if (ok)
            lu.reserve(qsizetype(n));
        for (quint64 i = 0; ok && i < n; ++i)
            ok = entree_rapide(r, lu);
        if (ok) {
            sortie = std::move(lu);
            return r.position();
        }
    }
    sortie = Conteneur();
    QCborStreamReader r(octets.data(), octets.size());
    if (!(majeur == LISTE ? r.isArray() : r.isMap()) || !r.enterContainer())
        return fin_generique(r);
    if (r.isLengthKnown())
        sortie.reserve(qsizetype(std::min<quint64>(r.length(), quint64(octets.size()))));
    while (r.lastError() == QCborError::NoError && r.hasNext())
        if (!entree_generique(r, sortie))
            return fin_generique(r);
    r.leaveContainer();
    return fin_generique(r);
}

} // namespace

EcrivainCbor::EcrivainCbor(QIODevice &appareil) : m_appareil(appareil), m_tampon(TAILLE_TAMPON, Qt::Uninitialized) {}

EcrivainCbor::~EcrivainCbor() { vide(); }

char *EcrivainCbor::place(qsizetype n)
{
    if (m_taille + n > m_tampon.size()) {
        vide();
        if (n > m_tampon.size())
            m_tampon.resize(n);
    }
    char *p = m_tampon.data() + m_taille;
    m_taille += n;
    return p;
}

void EcrivainCbor::tete(quint8 majeur, quint64 n)
{
    const char m = char(majeur << 5);
    if (n < 24) {
        *place(1) = char(m | char(n));
    } else if (n <= 0xff) {
        char *p = place(2);
        p[0] = char(m | 24);
        p[1] = char(n);
    } else if (n <= 0xffff) {
        char *p = place(3);
        p[0] = char(m | 25);
        qToBigEndian(quint16(n), p + 1);
    } else if (n <= 0xffffffff) {
        char *p = place(5);
        p[0] = char(m | 26);
        qToBigEndian(quint32(n), p + 1);
    } else {
        char *p = place(9);
        p[0] = char(m | 27);
        qToBigEndian(n, p + 1);
    }
}

void EcrivainCbor::texte(QStringView t)
{
    const char16_t *u = t.utf16();
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n && u[i] < 0x80)
        ++i;
    if (i == n) {
        tete(TEXTE, quint64(n));
        char *d = place(n);
        for (i = 0; i < n; ++i)
            d[i] = char(u[i]);
        return;
    }
    if (std::any_of(u + i, u + n, [](char16_t c) { return QChar::isSurrogate(c); })) {
        // A pair or a lone half: the general rule.
        const QByteArray utf8 = t.toUtf8();
        tete(TEXTE, quint64(utf8.size()));
        memcpy(place(utf8.size()), utf8.constData(), size_t(utf8.size()));
        return;
    }
    qsizetype taille = n;
    for (qsizetype k = i; k < n; ++k)
        taille += (u[k] >= 0x80) + (u[k] >= 0x800);
    tete(TEXTE, quint64(taille));
    auto *d = reinterpret_cast<quint8 *>(place(taille));
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t c = u[k];
        if (c < 0x80) {
            *d++ = quint8(c);
        } else if (c < 0x800) {
            *d++ = quint8(0xc0 | (c >> 6));
            *d++ = quint8(0x80 | (c & 0x3f));
        } else {
            *d++ = quint8(0xe0 | (c >> 12));
            *d++ = quint8(0x80 | ((c >> 6) & 0x3f));
            *d++ = quint8(0x80 | (c & 0x3f));
        }
    }
}

void EcrivainCbor::ligne(const lineAdherent &ligne)
{
    tete(LISTE, quint64(ligne.taille()));
    for (int i = 0; i < ligne.taille(); ++i) {
        if (ligne.estEntier(i)) {
            const qint64 n = *ligne.entier(i);
            if (n >= 0)
                tete(ENTIER, quint64(n));
            else
                tete(NEGATIF, quint64(-1 - n));
        } else {
            texte(ligne.valeurs().at(i));
        }
    }
}

void EcrivainCbor::octets(QByteArrayView octets)
{
    memcpy(place(octets.size()), octets.data(), size_t(octets.size()));
}

void EcrivainCbor::vide()
{
    if (m_taille > 0)
        m_appareil.write(m_tampon.constData(), m_taille);
    m_taille = 0;
}

void ecrit_cbor_banque(QIODevice &sortie, const QList<lineAdherent> &banque)
{
    EcrivainCbor s(sortie);
    s.tete(LISTE, quint64(banque.size()));
    for (const lineAdherent &ligne : banque)
        s.ligne(ligne);
}

void ecrit_cbor_dico(QIODevice &sortie, const QHash<QString, lineAdherent> &dico)
{
    EcrivainCbor s(sortie);
    s.tete(TABLE, quint64(dico.size()));
    for (auto it = dico.cbegin(); it != dico.cend(); ++it) {
        s.texte(it.key());
        s.ligne(it.value());
    }
}

void ecrit_cbor_dico(QIODevice &sortie, const QList<QPair<QString, lineAdherent>> &entrees)
{
    EcrivainCbor s(sortie);
    s.tete(TABLE, quint64(entrees.size()));
    for (const auto &[cle, ligne] : entrees) {
        s.texte(cle);
        s.ligne(ligne);
    }
}

qsizetype lit_cbor_banque(QByteArrayView octets, QList<lineAdherent> &banque)
{
    return lit_conteneur(
        octets, LISTE, banque,
        [](LecteurRapide &r, QList<lineAdherent> &lues) {
            lineAdherent ligne;
            const bool ok = r.ligne(ligne);
            lues.append(std::move(ligne));
            return ok;
        },
        [](QCborStreamReader &r, QList<lineAdherent> &lues) {
            lineAdherent ligne;
            const bool ok = lit_ligne(r, ligne);
            lues.append(std::move(ligne));
            return ok;
        });
}

qsizetype lit_cbor_dico(QByteArrayView octets, QHash<QString, lineAdherent> &dico)
{
    return lit_conteneur(
        octets, TABLE, dico,
        [](LecteurRapide &r, QHash<QString, lineAdherent> &lu) {
            QByteArrayView cle_octets;
            if (!r.octets_texte(cle_octets))
                return false;
            const QString cle = r.texte(cle_octets, false); // keys are mostly distinct: not shared
            lineAdherent ligne;
            const bool ok = r.ligne(ligne, &cle, cle_octets);
            lu.insert(cle, std::move(ligne));
            return ok;
        },
        [](QCborStreamReader &r, QHash<QString, lineAdherent> &lu) {
            const auto cle = r.isString() ? texte_cbor(r) : std::nullopt;
            lineAdherent ligne;
            if (!cle || !lit_ligne(r, ligne))
                return false;
            lu.insert(*cle, std::move(ligne));
            return true;
        });
}

qsizetype TableLignes::charge(QByteArray octets)
{
    vide();
    LecteurRapide r(octets);
    quint64 n = 0;
    if (!r.compte(TABLE, n))
        return -1;
    QHash<QByteArrayView, qsizetype> places;
    places.reserve(qsizetype(n));
    for (quint64 i = 0; i < n; ++i) {
        QByteArrayView cle;
        if (!r.octets_texte(cle))
            return -1;
        const qsizetype place = r.position();
        if (!r.saute_ligne())
            return -1;
        places.insert(cle, place); // of two equal keys the later wins, as in a QHash read whole
    }
    m_octets = std::move(octets); // the views point into its bytes, which no longer move
    m_places = std::move(places);
    return r.position();
}

std::optional<lineAdherent> TableLignes::ligne(const QString &cle) const
{
    const QByteArray utf8 = cle.toUtf8();
    const auto place = m_places.constFind(QByteArrayView(utf8));
    if (place == m_places.cend())
        return std::nullopt;
    LecteurRapide r(m_octets, *place);
    lineAdherent ligne;
    r.ligne(ligne, &cle, utf8); // checked when the table was read
    return ligne;
}

QStringList TableLignes::cles() const
{
    QStringList cles;
    cles.reserve(m_places.size());
    for (auto it = m_places.cbegin(); it != m_places.cend(); ++it)
        cles.append(QString::fromUtf8(it.key()));
    return cles;
}

void TableLignes::vide()
{
    m_places.clear();
    m_octets.clear();
}

bool LignesCbor::charge(QByteArray octets)
{
    vide();
    CurseurCbor r(octets);
    quint64 n = 0;
    if (!r.compte(LISTE, n))
        return false;
    std::vector<Place> places;
    places.reserve(size_t(n));
    for (quint64 i = 0; i < n; ++i) {
        const qsizetype debut = r.position();
        if (!r.saute_ligne())
            return false;
        places.push_back({debut, r.position() - debut});
    }
    if (r.position() != octets.size())
        return false;
    m_octets = std::move(octets);
    m_places = std::move(places);
    return true;
}

qsizetype LignesCbor::ajoute(const lineAdherent &ligne)
{
    QBuffer tampon(&m_ajoutees);
    tampon.open(QIODevice::Append);
    const qsizetype debut = m_ajoutees.size();
    {
        EcrivainCbor e(tampon);
        e.ligne(ligne);
    }
    m_places.push_back({m_octets.size() + debut, m_ajoutees.size() - debut});
    return size() - 1;
}

void LignesCbor::vide()
{
    m_octets.clear();
    m_ajoutees.clear();
    m_places.clear();
}

QByteArrayView LignesCbor::octets(qsizetype i) const
{
    const Place &p = m_places[size_t(i)];
    if (p.debut < m_octets.size())
        return QByteArrayView(m_octets).sliced(p.debut, p.taille);
    return QByteArrayView(m_ajoutees).sliced(p.debut - m_octets.size(), p.taille);
}

lineAdherent lit_cbor_ligne(QByteArrayView octets)
{
    LecteurRapide r(octets, 0, false);
    lineAdherent l;
    r.ligne(l);
    return l;
}

lineAdherent LignesCbor::ligne(qsizetype i) const { return lit_cbor_ligne(octets(i)); }

std::optional<QByteArrayView> LignesCbor::octets_texte(qsizetype i, int champ) const
{
    CurseurCbor r(octets(i));
    quint64 n = 0;
    r.compte(LISTE, n);
    if (champ < 0 || quint64(champ) >= n)
        return QByteArrayView();
    for (int k = 0;; ++k) {
        QByteArrayView texte;
        if (r.octets_texte(texte)) {
            if (k == champ)
                return texte;
            continue;
        }
        quint64 v = 0;
        r.tete(r.majeur(), v);
        if (k == champ)
            return std::nullopt;
    }
}

QString LignesCbor::valeur(qsizetype i, int champ) const
{
    const std::optional<QByteArrayView> texte = octets_texte(i, champ);
    return texte ? QString::fromUtf8(*texte) : ligne(i).valeur(champ);
}

void LignesCbor::valeurs(qsizetype i, ValeursLigne &valeurs) const
{
    const QByteArrayView ligne = octets(i);
    CurseurCbor r(ligne);
    quint64 n = 0;
    r.compte(LISTE, n);
    valeurs.m_vues.resize(qsizetype(n));
    // A text takes no more UTF-16 units than bytes (an invalid byte one
    // replacement), a whole number twenty at most: the views never move.
    if (const size_t place = size_t(ligne.size()) + 20 * size_t(n); valeurs.m_textes.size() < place)
        valeurs.m_textes.resize(place);
    char16_t *p = valeurs.m_textes.data();
    for (qsizetype k = 0; k < qsizetype(n); ++k) {
        char16_t *const debut = p;
        QByteArrayView texte;
        if (r.octets_texte(texte)) {
            // ASCII, as most values are, widened as it is copied.
            quint8 haut = 0;
            for (const char c : texte) {
                haut |= quint8(c);
                *p++ = char16_t(quint8(c));
            }
            if (haut >= 0x80) {
                const QString t = QString::fromUtf8(texte);
                p = std::copy(t.utf16(), t.utf16() + t.size(), debut);
            }
        } else {
            const quint8 majeur = r.majeur();
            quint64 v = 0;
            r.tete(majeur, v);
            const QString t = QString::number(majeur == ENTIER ? qint64(v) : -1 - qint64(v));
            p = std::copy(t.utf16(), t.utf16() + t.size(), p);
        }
        valeurs.m_vues[k] = QStringView(debut, p - debut);
    }
}

namespace {

// Walks a map of lines in that form, calling `entree` with each key's bytes
// and its line's as it goes; false at the first thing of another form.
template <typename Entree> bool parcourt_dico(QByteArrayView octets, Entree entree)
{
    CurseurCbor r(octets);
    quint64 n = 0;
    if (!r.compte(TABLE, n))
        return false;
    for (quint64 i = 0; i < n; ++i) {
        QByteArrayView cle;
        if (!r.octets_texte(cle))
            return false;
        const qsizetype debut = r.position();
        if (!r.saute_ligne())
            return false;
        entree(cle, octets.sliced(debut, r.position() - debut));
    }
    return r.position() == octets.size();
}

} // namespace

bool cbor_dico_lisible(QByteArrayView octets)
{
    return parcourt_dico(octets, [](QByteArrayView, QByteArrayView) {});
}

void parcourt_cbor_dico(QByteArrayView octets, const std::function<void(QByteArrayView, QByteArrayView)> &entree)
{
    parcourt_dico(octets, entree);
}
