#include "banks/index_noms.h"

#include "banks/caracteres_banque.h"
#include "banks/cle_recherche.h"
#include "banks/ecriture_atomique.h"
#include "banks/en_parallele.h"
#include "banks/fichiers_banque.h"
#include "banks/texte_windows1252.h"
#include "banks/un_joueur_une_ligne.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"

#include <algorithm>
#include <numeric>
#include <thread>

namespace {

// The most parts an index file is read in at once.
constexpr size_t NB_PARTS_MAX = 8;

// The place of each initial in list_alpha() ("Ã" at its first place).
const QHash<QChar, int> &places_initiales()
{
    static const QHash<QChar, int> places = [] {
        QHash<QChar, int> h;
        for (int i = 0; i < list_alpha().size(); ++i)
            if (!h.contains(list_alpha().at(i).at(0)))
                h.insert(list_alpha().at(i).at(0), i);
        return h;
    }();
    return places;
}

// The place of the initial a character is filed under: itself when it is an
// initial; otherwise its capital, Œ → O and Æ → A, a letter with a stroke
// (Ł, Đ, Ø, Ħ, Ŧ) → its letter, or the base letter of an accented letter,
// when that is one; -1 when none is.
int place_initiale(QChar c)
{
    const QHash<QChar, int> &places = places_initiales();
    if (const auto trouve = places.constFind(c); trouve != places.cend())
        return *trouve;
    const QChar capitale = c.toUpper();
    if (const auto trouve = places.constFind(capitale); trouve != places.cend())
        return *trouve;
    if (capitale == u'Œ')
        return places.value(u'O');
    if (capitale == u'Æ')
        return places.value(u'A');
    // Letters with a stroke have no decomposition.
    static const QHash<QChar, QChar> barrees{
        {QChar(0x141), u'L'}, {QChar(0x110), u'D'}, {QChar(0xD8), u'O'}, {QChar(0x126), u'H'}, {QChar(0x166), u'T'}};
    if (const auto base = barrees.constFind(capitale); base != barrees.cend())
        return places.value(*base);
    const QString decomposee = capitale.decomposition();
    return decomposee.isEmpty() ? -1 : places.value(decomposee.at(0), -1);
}

QString fichier_initiale(const QString &dossier, const QString &initiale)
{
    return cheminJoint(dossier, initiale + QStringLiteral(".txt"));
}

// The place of a name's first character: its initial's; the blank's for a
// letter with no Latin base (Greek, Cyrillic), so that such a name is in a
// file too and can be picked; -1 for another character.
int place_premiere(QStringView tete)
{
    const int place = place_initiale(tete.front());
    if (place >= 0)
        return place;
    const char32_t c = tete.size() > 1 && tete.at(0).isHighSurrogate() && tete.at(1).isLowSurrogate()
        ? QChar::surrogateToUcs4(tete.at(0), tete.at(1))
        : tete.at(0).unicode();
    return QChar::isLetter(c) ? 0 : -1;
}

// The place in list_alpha() of the initial file of a name: that of the first
// character of the trimmed name (the readers look for the trimmed name), or
// the blank for an empty name or a name beginning with a letter that has no
// Latin base; -1 when no initial serves for it.
int initiale_de(QStringView nom)
{
    for (qsizetype i = 0; i < nom.size(); ++i) {
        if (nom.at(i).isSpace())
            continue;
        // A name in another form (a decomposed accent, an invisible
        // character) goes where the readers, who follow the character rule,
        // look for it.
        const QStringView tete = nom.sliced(i, std::min<qsizetype>(8, nom.size() - i));
        if (texte_net(tete))
            return place_premiere(tete);
        const QString net = texte_pour_banque(tete).trimmed();
        return net.isEmpty() ? 0 : place_premiere(net);
    }
    return 0;
}

// The index orders and writes the values of a line from the name on, at least
// the name and the first name.
qsizetype fin_valeurs(const lineAdherent &ligne) { return std::max(ligne.taille(), 3); }
QStringView valeur_index(const lineAdherent &ligne, qsizetype i)
{
    return i < ligne.taille() ? QStringView(ligne.valeurs().at(i)) : QStringView();
}

// Orders two lines by those values, value by value, each compared by
// character code; of two lines equal up to the end of the shorter, the
// shorter first.
int compare_valeurs(const lineAdherent &a, const lineAdherent &b)
{
    const qsizetype fa = fin_valeurs(a);
    const qsizetype fb = fin_valeurs(b);
    for (qsizetype i = 1; i < fa && i < fb; ++i)
        if (const int c = valeur_index(a, i).compare(valeur_index(b, i)))
            return c;
    return fa < fb ? -1 : fa > fb ? 1 : 0;
}

// The lines at the places `suite` of `source` in that order; equal lines
// keep their order in `suite`. A list already in order (the import's banks)
// is only checked.
template <typename Valeurs> std::vector<int> ordre_de_tri(const Valeurs &source, std::vector<int> suite)
{
    bool en_ordre = true;
    for (size_t k = 1; en_ordre && k < suite.size(); ++k)
        en_ordre = source.compare(suite[k - 1], suite[k]) <= 0;
    if (en_ordre)
        return suite;
    // The first sixteen characters of the values joined by U+0000 (lower than
    // any character), in four numbers, settle most comparisons without
    // reaching the values themselves.
    constexpr int MOTS = 4;
    struct Entree
    {
        quint64 debut[MOTS];
        int rang; // in `suite`
        int i;
    };
    std::vector<Entree> entrees;
    entrees.reserve(suite.size());
    for (size_t r = 0; r < suite.size(); ++r) {
        Entree e{{}, int(r), suite[r]};
        int k = 0;
        const auto pousse = [&e, &k](char16_t c) {
            e.debut[k / 4] |= quint64(c) << (16 * (3 - k % 4));
            ++k;
        };
        bool premiere = true;
        source.pour_chaque_valeur(e.i, [&](QStringView valeur) {
            if (!premiere && k < 4 * MOTS)
                pousse(0);
            premiere = false;
            for (qsizetype c = 0; c < valeur.size() && k < 4 * MOTS; ++c)
                pousse(valeur.at(c).unicode());
        });
        entrees.push_back(e);
    }
    std::sort(entrees.begin(), entrees.end(), [&source](const Entree &a, const Entree &b) {
        for (int m = 0; m < MOTS; ++m)
            if (a.debut[m] != b.debut[m])
                return a.debut[m] < b.debut[m];
        const int c = source.compare(a.i, b.i);
        return c != 0 ? c < 0 : a.rang < b.rang;
    });
    for (size_t k = 0; k < entrees.size(); ++k)
        suite[k] = entrees[k].i;
    return suite;
}

std::vector<int> positions(qsizetype n)
{
    std::vector<int> suite(static_cast<size_t>(n));
    std::iota(suite.begin(), suite.end(), 0);
    return suite;
}

// Writes one value of an index line at `p` in UTF-8, without double quotes
// and "*", line breaks made blanks (they would split the values or the
// lines); a surrogate half alone (never in a bank name) becomes "?". Returns
// the end of what was written.
char *ecrit_valeur_index(char *p, QStringView valeur)
{
    for (qsizetype k = 0; k < valeur.size(); ++k) {
        const char16_t c = valeur.at(k).unicode();
        if (c < 0x80) {
            if (c == u'"' || c == u'*')
                continue;
            *p++ = c == u'\r' || c == u'\n' || c == 0 ? ' ' : char(c);
        } else if (c < 0x800) {
            *p++ = char(0xc0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3f));
        } else if (QChar::isHighSurrogate(c) && k + 1 < valeur.size() && valeur.at(k + 1).isLowSurrogate()) {
            const char32_t u = QChar::surrogateToUcs4(c, valeur.at(++k).unicode());
            *p++ = char(0xf0 | (u >> 18));
            *p++ = char(0x80 | ((u >> 12) & 0x3f));
            *p++ = char(0x80 | ((u >> 6) & 0x3f));
            *p++ = char(0x80 | (u & 0x3f));
        } else if (QChar::isSurrogate(c)) {
            *p++ = '?';
        } else {
            *p++ = char(0xe0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3f));
            *p++ = char(0x80 | (c & 0x3f));
        }
    }
    return p;
}

// The values of the lines an index is written from, by position in their
// list: those of player lines, or of the rows of an import.
struct ValeursAdherents
{
    const banque_adherents &liste;

    qsizetype size() const { return liste.size(); }
    QStringView nom(qsizetype i) const { return valeur_index(liste.at(i), champ_adherent::nom); }
    // Calls `f` with each value from the name on, at least the name and first
    // name, but for those of the line's end that every line has alike.
    template <typename F> void pour_chaque_valeur(qsizetype i, F f) const
    {
        const lineAdherent &ligne = liste.at(i);
        for (qsizetype v = 1; v < fin_valeurs(ligne); ++v)
            f(valeur_index(ligne, v));
    }
    // Those values encoded, each after its "*".
    QByteArrayView fin_commune() const { return {}; }
    int compare(qsizetype a, qsizetype b) const { return compare_valeurs(liste.at(a), liste.at(b)); }
    void anticipe(const std::vector<int> &, size_t) const {}
};

struct ValeursImportees
{
    const LignesImportees &lignes;

    qsizetype size() const { return lignes.size(); }
    QStringView nom(qsizetype i) const { return lignes.valeur(i, LignesImportees::Nom); }
    template <typename F> void pour_chaque_valeur(qsizetype i, F f) const
    {
        const LignesImportees::Valeurs valeurs = lignes.valeurs(i);
        for (int v = 1; v < LignesImportees::PREMIER_CHAMP_CONSTANT; ++v)
            f(LignesImportees::valeur_ligne(valeurs, v));
    }
    QByteArrayView fin_commune() const
    {
        static const QByteArray fin = [] {
            QByteArray octets;
            LignesImportees::fin_constante([&octets](QStringView valeur, int) {
                QByteArray codee(3 * valeur.size(), Qt::Uninitialized);
                codee.truncate(ecrit_valeur_index(codee.data(), valeur) - codee.constData());
                octets += '*' + codee;
            });
            return octets;
        }();
        return fin;
    }
    void anticipe(const std::vector<int> &ordre, size_t k) const { lignes.anticipe(ordre, k); }
};

// The lines of a bank kept as its file's bytes, each decoded as it is read:
// two at once, the two compared (the order's check compares each line with
// the next: each is decoded once).
class ValeursCbor
{
public:
    explicit ValeursCbor(const LignesCbor &lignes) : m_lignes(lignes) {}

    qsizetype size() const { return m_lignes.size(); }
    // Valid until the next line is decoded.
    QStringView nom(qsizetype i) const { return decodee(i, -1).valeur(champ_adherent::nom); }
    template <typename F> void pour_chaque_valeur(qsizetype i, F f) const
    {
        const ValeursLigne &valeurs = decodee(i, -1);
        for (qsizetype v = 1; v < std::max<qsizetype>(valeurs.taille(), 3); ++v)
            f(valeurs.valeur(v));
    }
    QByteArrayView fin_commune() const { return {}; }
    // As compare_valeurs orders the lines.
    int compare(qsizetype a, qsizetype b) const
    {
        const ValeursLigne &va = decodee(a, b);
        const ValeursLigne &vb = decodee(b, a);
        const qsizetype fa = std::max<qsizetype>(va.taille(), 3);
        const qsizetype fb = std::max<qsizetype>(vb.taille(), 3);
        for (qsizetype i = 1; i < fa && i < fb; ++i)
            if (const int c = va.valeur(i).compare(vb.valeur(i)))
                return c;
        return fa < fb ? -1 : fa > fb ? 1 : 0;
    }
    void anticipe(const std::vector<int> &, size_t) const {}

private:
    // Line i decoded, in the buffer that does not hold line `garde`.
    const ValeursLigne &decodee(qsizetype i, qsizetype garde) const
    {
        for (int t = 0; t < 2; ++t)
            if (m_tenue[t] == i)
                return m_tampons[t];
        const int t = m_tenue[0] == garde ? 1 : 0;
        m_lignes.valeurs(i, m_tampons[t]);
        m_tenue[t] = i;
        return m_tampons[t];
    }

    const LignesCbor &m_lignes;
    mutable ValeursLigne m_tampons[2];
    mutable qsizetype m_tenue[2] = {-1, -1};
};

// The most bytes the index line of line `i` takes (three a UTF-16 unit).
template <typename Valeurs> qsizetype taille_max_ligne_index(const Valeurs &valeurs, qsizetype i)
{
    qsizetype taille = 2 + valeurs.fin_commune().size();
    valeurs.pour_chaque_valeur(i, [&taille](QStringView valeur) { taille += 3 * valeur.size() + 1; });
    return taille;
}

// Writes the index line of line `i` at `p`: its values joined by "*", ended
// by CRLF. Returns the end of what was written.
template <typename Valeurs> char *ecrit_ligne_index(char *p, const Valeurs &valeurs, qsizetype i)
{
    bool premiere = true;
    valeurs.pour_chaque_valeur(i, [&p, &premiere](QStringView valeur) {
        if (!premiere)
            *p++ = '*';
        premiere = false;
        p = ecrit_valeur_index(p, valeur);
    });
    const QByteArrayView fin = valeurs.fin_commune();
    p = std::copy(fin.begin(), fin.end(), p);
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

// Reads the records of an index file. Equal values (clubs, committees,
// dates, colours) share one text: a large initial then takes a fraction of
// the allocations and of the memory.
class LecteurFiches
{
public:
    // The record of one line: the trimmed name, a blank and the trimmed
    // first name, then the values after them.
    QStringList fiche(QStringView ligne, qsizetype &taille_nom)
    {
        QStringList fiche;
        // Most records have as many values as the one before.
        fiche.reserve(std::max<qsizetype>(1, m_nb_valeurs));
        qsizetype debut = 0;
        const auto suivante = [&ligne, &debut]() {
            const qsizetype depart = std::min(debut, ligne.size());
            const qsizetype fin = std::find(ligne.begin() + depart, ligne.end(), u'*') - ligne.begin();
            const QStringView valeur = ligne.sliced(depart, fin - depart);
            debut = fin + 1;
            return valeur;
        };
        const QStringView nom = suivante().trimmed();
        const QStringView prenom = suivante().trimmed();
        QString cle(nom.size() + 1 + prenom.size(), Qt::Uninitialized);
        std::copy(nom.begin(), nom.end(), cle.begin());
        cle[nom.size()] = u' ';
        std::copy(prenom.begin(), prenom.end(), cle.begin() + nom.size() + 1);
        // A name an earlier build wrote in another form is offered in the
        // bank's (decomposed accents, invisible characters).
        if (texte_net(cle)) {
            taille_nom = nom.size();
            fiche.append(std::move(cle));
        } else {
            const QString nom_net = texte_pour_banque(nom).trimmed();
            const QString prenom_net = texte_pour_banque(prenom).trimmed();
            taille_nom = nom_net.size();
            fiche.append(nom_net + QLatin1Char(' ') + prenom_net);
        }
        while (debut <= ligne.size())
            fiche.append(partage(suivante(), fiche.size()));
        m_nb_valeurs = fiche.size();
        return fiche;
    }

private:
    QString partage(QStringView valeur, qsizetype place)
    {
        if (valeur.isEmpty())
            return QString();
        if (place == champ_index::Licence) // each its own
            return valeur.toString();
        // Most values are those of the record before (the end of the line,
        // the year, often the club): found without hashing.
        if (place >= m_derniers.size())
            m_derniers.resize(place + 1);
        QString &dernier = m_derniers[place];
        if (dernier == valeur)
            return dernier;
        dernier = partage_par_table(valeur);
        return dernier;
    }

    QString partage_par_table(QStringView valeur)
    {
        const auto trouve = m_textes.constFind(valeur);
        if (trouve != m_textes.cend())
            return *trouve;
        QString texte = valeur.toString();
        m_textes.insert(QStringView(texte), texte); // the key views the text the table holds
        return texte;
    }

    QHash<QStringView, QString> m_textes;
    QStringList m_derniers; // the record before's values, by place
    qsizetype m_nb_valeurs = 1; // the record before's number of values
};

// The search key of a record (cle_recherche.h), made once as its file is
// read: the key of its name, a blank, the key of its first name (the key of
// its slot 0, whose blank joins a blank the keys begin or end with, and goes
// beside an apostrophe or a dash). Returns where the name's key ends in it,
// -1 when that blank was so joined or left out.
qsizetype index_cle_fiche(const QStringList &fiche, qsizetype taille_nom, QString &cle)
{
    const QStringView nom_prenom(fiche.at(0));
    cle.reserve(nom_prenom.size() + 1);
    ajoute_cle_recherche(cle, nom_prenom.first(taille_nom));
    const qsizetype fin_nom = cle.size();
    return ajoute_cle_apres_blanc(cle, nom_prenom.sliced(std::min(taille_nom + 1, nom_prenom.size()))) ? fin_nom : -1;
}

// A record as the order of names sees it: the key of that order (ordre_noms.h:
// the keys of the name and of the first name, the name and the first name,
// the keys of the following values, then those values, each ended by U+0001),
// read by values without being made.
class FicheEnOrdre
{
public:
    FicheEnOrdre(const QStringList &fiche, QStringView cle, std::pair<qsizetype, qsizetype> fins)
        : m_fiche(fiche), m_cle(cle), m_fins(fins)
    {
    }

    qsizetype nb_valeurs() const { return 4 + 2 * (m_fiche.size() - 1); }

    // The first two values, the keys of the name and of the first name, as
    // the search key holds them; false when it holds them joined.
    bool cles_nom_prenom(QStringView &nom, QStringView &prenom) const
    {
        if (m_fins.second < 0)
            return false;
        nom = m_cle.first(m_fins.second);
        prenom = m_cle.sliced(m_fins.second + 1);
        return true;
    }

    // Value `v` of that key, `tampon` holding it when it is made for the
    // occasion.
    QStringView valeur(qsizetype v, QString &tampon) const
    {
        const QStringView nom_prenom(m_fiche.at(0));
        const QStringView nom = nom_prenom.first(m_fins.first);
        const QStringView prenom = nom_prenom.sliced(std::min(m_fins.first + 1, nom_prenom.size()));
        switch (v) {
        case 0:
            return m_fins.second >= 0 ? m_cle.first(m_fins.second) : cle(nom, tampon);
        case 1:
            return m_fins.second >= 0 ? m_cle.sliced(m_fins.second + 1) : cle(prenom, tampon);
        case 2:
            return nom;
        case 3:
            return prenom;
        default:
            break;
        }
        const qsizetype nb_suivantes = m_fiche.size() - 1;
        if (v - 4 < nb_suivantes)
            return cle(m_fiche.at(v - 3), tampon);
        return m_fiche.at(v - 3 - nb_suivantes);
    }

private:
    // A text in capitals of ASCII is mostly its own key, as most values are;
    // the others' is made.
    static QStringView cle(QStringView texte, QString &tampon)
    {
        if (ascii_sa_propre_cle(texte))
            return texte;
        tampon.clear();
        ajoute_cle_recherche(tampon, texte);
        return tampon;
    }

    const QStringList &m_fiche;
    QStringView m_cle;
    std::pair<qsizetype, qsizetype> m_fins;
};

// Compares two records as their keys in the order of names compare by code:
// value by value, the first unequal one deciding (a value ended before the
// other's, its end being lower than any character); a key that ends first
// comes first.
int compare_en_ordre(const FicheEnOrdre &a, const FicheEnOrdre &b)
{
    // The keys of the name and of the first name mostly decide.
    qsizetype v = 0;
    QStringView nom_a, prenom_a, nom_b, prenom_b;
    if (a.cles_nom_prenom(nom_a, prenom_a) && b.cles_nom_prenom(nom_b, prenom_b)) {
        if (const int c = nom_a.compare(nom_b))
            return c;
        if (const int c = prenom_a.compare(prenom_b))
            return c;
        v = 2;
    }
    QString tampon_a, tampon_b;
    const qsizetype n = std::min(a.nb_valeurs(), b.nb_valeurs());
    for (; v < n; ++v)
        if (const int c = a.valeur(v, tampon_a).compare(b.valeur(v, tampon_b)))
            return c;
    return a.nb_valeurs() < b.nb_valeurs() ? -1 : a.nb_valeurs() > b.nb_valeurs() ? 1 : 0;
}

// Puts the records and their keys in the order of names (the files are
// written in character-code order, which puts accented letters after Z).
void met_fiches_en_ordre_des_noms(QList<QStringList> &fiches, QStringList &cles,
                                  QList<std::pair<qsizetype, qsizetype>> &fins)
{
    std::vector<int> rangs(size_t(fiches.size()));
    std::iota(rangs.begin(), rangs.end(), 0);
    const auto avant = [&](int a, int b) {
        return compare_en_ordre(FicheEnOrdre(fiches.at(a), cles.at(a), fins.at(a)),
                                FicheEnOrdre(fiches.at(b), cles.at(b), fins.at(b)))
            < 0;
    };
    if (std::is_sorted(rangs.begin(), rangs.end(), avant))
        return;
    std::stable_sort(rangs.begin(), rangs.end(), avant);
    QList<QStringList> triees;
    QStringList cles_triees;
    QList<std::pair<qsizetype, qsizetype>> fins_triees;
    triees.reserve(fiches.size());
    cles_triees.reserve(fiches.size());
    fins_triees.reserve(fiches.size());
    for (const int i : rangs) {
        triees.append(std::move(fiches[i]));
        cles_triees.append(std::move(cles[i]));
        fins_triees.append(fins.at(i));
    }
    fiches = std::move(triees);
    cles = std::move(cles_triees);
    fins = std::move(fins_triees);
}

// The initials' files where names whose key begins with `premiere` are
// filed: every initial whose base letter it is (E: E, È, É, Ê, Ë); none for a
// character without Latin base.
QStringList initiales_de_lettre(QChar premiere)
{
    static const QHash<QChar, QStringList> par_lettre = [] {
        QHash<QChar, QStringList> h;
        for (const QString &initiale : initiales_fichiers_index())
            if (initiale != QStringLiteral(" "))
                h[cle_recherche(initiale).at(0)].append(initiale);
        return h;
    }();
    return par_lettre.value(premiere);
}

} // namespace

const QStringList &list_alpha()
{
    static const QStringList alpha = [] {
        QStringList l{QStringLiteral(" ")};
        for (char c = 'A'; c <= 'Z'; ++c)
            l.append(QString(QLatin1Char(c)));
        for (char c = '0'; c <= '9'; ++c)
            l.append(QString(QLatin1Char(c)));
        for (const QChar c : QStringLiteral("ÃÀÂÄÈÉÊËÏÎÕÔÖÙÜÇÑÃ"))
            l.append(QString(c));
        return l;
    }();
    return alpha;
}

const QStringList &banques_avec_index()
{
    static const QStringList banques{QStringLiteral("locale"), QStringLiteral("federale"), QStringLiteral("generale")};
    return banques;
}

QString dossier_index(const QString &bk, const Paths &paths)
{
    if (!banques_avec_index().contains(bk))
        return QString();
    return cheminJoint(paths.donnees(), QStringLiteral("bd_joueursCR_bk_") + bk);
}

QByteArray ligne_index(const lineAdherent &ligne)
{
    const banque_adherents une{ligne};
    const ValeursAdherents valeurs{une};
    QByteArray ligne_codee(taille_max_ligne_index(valeurs, 0), Qt::Uninitialized);
    ligne_codee.truncate(ecrit_ligne_index(ligne_codee.data(), valeurs, 0) - ligne_codee.constData());
    return ligne_codee;
}

void enregistre_bd_noms_alpha_pour_inscription(const QString &bk, const banque_adherents &liste, const Paths &paths)
{
    ecritures_atomiques(fichiers_bd_noms_alpha(bk, liste, paths), journal_banques(paths));
}

namespace {

// The files of an index from the lines in their order.
template <typename Valeurs>
QList<QPair<QString, QByteArray>> fichiers_index(const QString &bk, const Valeurs &liste, const std::vector<int> &ordre,
                                                 const Paths &paths)
{
    const QString dossier = dossier_index(bk, paths);
    if (dossier.isEmpty())
        throw CarreauError(QStringLiteral("La banque « %1 » n'a pas d'index des noms.").arg(bk));

    // Each file at its largest size first, written in place, then cut.
    QList<int> initiales(liste.size());
    QList<qsizetype> tailles(list_alpha().size(), 0);
    for (qsizetype i = 0; i < liste.size(); ++i) {
        initiales[i] = initiale_de(liste.nom(i));
        if (initiales[i] >= 0)
            tailles[initiales[i]] += taille_max_ligne_index(liste, i);
    }
    QList<QByteArray> contenus(list_alpha().size());
    QList<char *> fins(list_alpha().size());
    for (qsizetype k = 0; k < contenus.size(); ++k) {
        contenus[k].resize(tailles[k]);
        fins[k] = contenus[k].data();
    }
    int hors_initiales = 0;
    for (const int i : ordre) {
        if (initiales[i] < 0)
            ++hors_initiales;
        else
            fins[initiales[i]] = ecrit_ligne_index(fins[initiales[i]], liste, i);
    }
    if (hors_initiales > 0)
        qWarning("Index %s : %d noms commencent par un caractère sans initiale et ne sont pas indexés.",
                 qPrintable(bk), hors_initiales);
    for (qsizetype k = 0; k < contenus.size(); ++k)
        contenus[k].truncate(fins[k] - contenus[k].constData());

    QList<QPair<QString, QByteArray>> fichiers;
    for (const auto &[initiale, place] : places_initiales().asKeyValueRange())
        fichiers.append({fichier_initiale(dossier, QString(initiale)), contenus.at(place)});
    return fichiers;
}

void met_en_ordre(banque_adherents &liste, const std::vector<int> &ordre)
{
    banque_adherents triee;
    triee.reserve(liste.size());
    for (const int i : ordre)
        triee.append(std::move(liste[i]));
    liste = std::move(triee);
}

} // namespace

QList<QPair<QString, QByteArray>> fichiers_bd_noms_alpha(const QString &bk, const banque_adherents &liste,
                                                         const Paths &paths)
{
    const ValeursAdherents valeurs{liste};
    return fichiers_index(bk, valeurs, ordre_de_tri(valeurs, positions(liste.size())), paths);
}

namespace {

// The files of an index from the lines `ordre` names, in its order, each
// streamed to its temporary in `ecritures`.
template <typename Valeurs>
void ajoute_index(EcrituresAtomiques &ecritures, const QString &bk, const Valeurs &valeurs,
                  const std::vector<int> &ordre, const Paths &paths)
{
    const QString dossier = dossier_index(bk, paths);
    if (dossier.isEmpty())
        throw CarreauError(QStringLiteral("La banque « %1 » n'a pas d'index des noms.").arg(bk));

    // The rows of each initial in their order, side by side: only the rows
    // of `ordre` (a row merged into another is in neither the bank nor its
    // index).
    std::vector<int> initiales(size_t(valeurs.size()), -1);
    std::vector<size_t> debuts(size_t(list_alpha().size()) + 1, 0);
    int hors_initiales = 0;
    for (const int i : ordre) {
        initiales[size_t(i)] = initiale_de(valeurs.nom(i));
        if (initiales[size_t(i)] >= 0)
            ++debuts[size_t(initiales[size_t(i)]) + 1];
        else
            ++hors_initiales;
    }
    for (size_t k = 1; k < debuts.size(); ++k)
        debuts[k] += debuts[k - 1];
    std::vector<int> par_initiale(debuts.back());
    {
        std::vector<size_t> suivants(debuts.begin(), debuts.end() - 1);
        for (const int i : ordre)
            if (initiales[size_t(i)] >= 0)
                par_initiale[suivants[size_t(initiales[size_t(i)])]++] = i;
    }
    if (hors_initiales > 0)
        qWarning("Index %s : %d noms commencent par un caractère sans initiale et ne sont pas indexés.",
                 qPrintable(bk), hors_initiales);

    // Each file streamed through one buffer, handed on as it fills.
    constexpr qsizetype TAILLE_TAMPON = 1 << 20;
    QByteArray tampon(TAILLE_TAMPON, Qt::Uninitialized);
    for (const auto &[initiale, place] : places_initiales().asKeyValueRange()) {
        ecritures.ajoute(fichier_initiale(dossier, QString(initiale)), [&, place = place](QIODevice &fichier) {
            char *p = tampon.data();
            for (size_t k = debuts[size_t(place)]; k < debuts[size_t(place) + 1]; ++k) {
                valeurs.anticipe(par_initiale, k);
                const qsizetype taille = taille_max_ligne_index(valeurs, par_initiale[k]);
                if (p - tampon.constData() + taille > tampon.size()) {
                    fichier.write(tampon.constData(), p - tampon.constData());
                    p = tampon.data();
                    if (taille > tampon.size())
                        tampon.resize(taille);
                }
                p = ecrit_ligne_index(p, valeurs, par_initiale[k]);
            }
            fichier.write(tampon.constData(), p - tampon.constData());
        });
    }
}

} // namespace

void ajoute_bd_noms_alpha(EcrituresAtomiques &ecritures, const QString &bk, const LignesImportees &lignes,
                          const std::vector<int> &ordre, const Paths &paths)
{
    ajoute_index(ecritures, bk, ValeursImportees{lignes}, ordre, paths);
}

std::vector<int> ordre_index(const LignesCbor &lignes, std::vector<int> suite)
{
    return ordre_de_tri(ValeursCbor(lignes), std::move(suite));
}

void ajoute_bd_noms_alpha(EcrituresAtomiques &ecritures, const QString &bk, const LignesCbor &lignes,
                          const std::vector<int> &ordre, const Paths &paths)
{
    ajoute_index(ecritures, bk, ValeursCbor(lignes), ordre, paths);
}

void trie_ordre_index(banque_adherents &liste)
{
    met_en_ordre(liste, ordre_de_tri(ValeursAdherents{liste}, positions(liste.size())));
}

QList<QPair<QString, QByteArray>> trie_et_fichiers_bd_noms_alpha(const QString &bk, banque_adherents &liste,
                                                                 const Paths &paths)
{
    const ValeursAdherents valeurs{liste};
    const std::vector<int> ordre = ordre_de_tri(valeurs, positions(liste.size()));
    auto fichiers = fichiers_index(bk, valeurs, ordre, paths);
    met_en_ordre(liste, ordre);
    return fichiers;
}

std::optional<QPair<QString, QByteArray>> fichier_ajout_joueur_index_local(const lineAdherent &ligne, const Paths &paths)
{
    const int initiale = initiale_de(ligne.valeur(champ_adherent::nom));
    if (initiale < 0)
        return std::nullopt;
    const QString chemin = fichier_initiale(dossier_index(QStringLiteral("locale"), paths), list_alpha().at(initiale));
    // A file of an earlier build (Windows-1252) goes on whole in UTF-8.
    const QByteArray avant = decode_utf8_ou_windows1252(ValueFile::readAll(chemin)).toUtf8();
    return QPair<QString, QByteArray>(chemin, avant + ligne_index(ligne));
}

bool ajoute_joueur_index_local(const lineAdherent &ligne, const Paths &paths)
{
    // A save left unfinished is settled before the file is read.
    EcrituresAtomiques ecriture(journal_banques(paths));
    const auto fichier = fichier_ajout_joueur_index_local(ligne, paths);
    if (!fichier)
        return false;
    ecriture.ajoute(fichier->first, fichier->second);
    ecriture.valide();
    return true;
}

QStringList initiales_fichiers_index()
{
    QStringList initiales;
    for (const QString &initiale : list_alpha())
        if (!initiales.contains(initiale))
            initiales.append(initiale);
    return initiales;
}

bool fichier_index_abime(const QString &dossier, const QString &initiale)
{
    bool existe = false;
    const QByteArray octets = ValueFile::readAll(fichier_initiale(dossier, initiale), &existe);
    if (!existe || octets.isEmpty())
        return false;
    if (octets.contains('\0') || !octets.endsWith('\n'))
        return true;
    const int place = places_initiales().value(initiale.at(0), -1);
    for (qsizetype debut = 0; debut < octets.size();) {
        const qsizetype fin = octets.indexOf('\n', debut);
        QByteArrayView ligne(octets.constData() + debut, fin - debut);
        debut = fin + 1;
        if (ligne.endsWith('\r'))
            ligne.chop(1);
        const qsizetype etoile = ligne.indexOf('*');
        if (etoile < 0 || initiale_de(decode_utf8_ou_windows1252(ligne.first(etoile).toByteArray())) != place)
            return true;
    }
    return false;
}

IndexNoms::IndexNoms(const QString &bk, const Paths &paths) : m_dossier(dossier_index(bk, paths)) {}

const IndexNoms::Fichier &IndexNoms::charge(const QString &initiale)
{
    const QString chemin = fichier_initiale(m_dossier, initiale);
    const SignatureFichier signature = SignatureFichier::de(chemin);
    Fichier &f = m_fichiers[initiale];
    if (f.signature == signature && signature.existe)
        return f;
    f = Fichier{signature, {}, {}, {}, {}};
    if (!signature.existe)
        return f;
    QString texte;
    try {
        texte = decode_utf8_ou_windows1252(ValueFile::readAll(chemin));
    } catch (const CarreauError &) {
        // Not kept: the next search reads the file again.
        m_fichiers.remove(initiale);
        throw;
    }
    std::vector<QStringView> lignes;
    lignes.reserve(size_t(texte.size() / 64) + 1); // a record takes some 64 characters or more
    for (qsizetype debut = 0; debut < texte.size();) {
        qsizetype fin = texte.indexOf(u'\n', debut);
        if (fin < 0)
            fin = texte.size();
        QStringView ligne = QStringView(texte).sliced(debut, fin - debut);
        debut = fin + 1;
        if (ligne.endsWith(u'\r'))
            ligne.chop(1);
        if (!ligne.isEmpty())
            lignes.push_back(ligne);
    }
    // A large initial's records are made by parts side by side, each part
    // sharing its own equal values; then put end to end in file order.
    constexpr size_t LIGNES_PAR_PART = 4096;
    const size_t nb_parts = std::min({size_t(NB_PARTS_MAX), size_t(std::max(1u, std::thread::hardware_concurrency())),
                                      (lignes.size() + LIGNES_PAR_PART - 1) / LIGNES_PAR_PART});
    // Each part's records with their keys.
    struct Part
    {
        QList<QStringList> fiches;
        QStringList cles;
        QList<std::pair<qsizetype, qsizetype>> fins;
    };
    std::vector<Part> parts(nb_parts);
    en_parallele(nb_parts, nb_parts, [&](size_t k) {
        const size_t debut = lignes.size() * k / nb_parts;
        const size_t fin = lignes.size() * (k + 1) / nb_parts;
        LecteurFiches lecteur;
        Part &part = parts[k];
        part.fiches.reserve(qsizetype(fin - debut));
        part.cles.resize(qsizetype(fin - debut));
        part.fins.reserve(qsizetype(fin - debut));
        for (size_t i = debut; i < fin; ++i) {
            qsizetype taille_nom = 0;
            part.fiches.append(lecteur.fiche(lignes[i], taille_nom));
            part.fins.append({taille_nom, index_cle_fiche(part.fiches.back(), taille_nom, part.cles[qsizetype(i - debut)])});
        }
    });
    f.fiches.reserve(qsizetype(lignes.size()));
    f.cles.reserve(qsizetype(lignes.size()));
    f.finsNoms.reserve(qsizetype(lignes.size()));
    for (Part &part : parts) {
        for (QStringList &fiche : part.fiches)
            f.fiches.append(std::move(fiche));
        for (QString &cle : part.cles)
            f.cles.append(std::move(cle));
        f.finsNoms.append(part.fins);
    }
    met_fiches_en_ordre_des_noms(f.fiches, f.cles, f.finsNoms);
    f.parCle.resize(f.fiches.size());
    std::iota(f.parCle.begin(), f.parCle.end(), 0);
    // A file the rewrite wrote is mostly in key order already.
    const auto avant = [&f](int a, int b) { return f.cles.at(a) < f.cles.at(b); };
    if (!std::is_sorted(f.parCle.begin(), f.parCle.end(), avant))
        std::stable_sort(f.parCle.begin(), f.parCle.end(), avant);
    return f;
}

QList<QStringList> IndexNoms::cherche(const QString &texte)
{
    QString cherche = cle_recherche(texte);
    while (!cherche.isEmpty() && cherche.front() == u' ')
        cherche.remove(0, 1);
    if (m_dossier.isEmpty() || cherche.isEmpty())
        return {};
    // The files where such names are filed, and the blank's: it holds the
    // names whose initial has no file of its own, whatever their key begins
    // with (ß and ẞ, whose key begins with SS; ligatures such as ﬁ; letters
    // of no Latin base).
    QStringList initiales = initiales_de_lettre(cherche.front());
    initiales.append(list_alpha().at(0));
    for (const QString &initiale : std::as_const(initiales))
        charge(initiale);
    struct Trouve
    {
        const Fichier *fichier;
        int i;
    };
    // The keys that begin with what is typed follow each other in key order.
    struct Plage
    {
        const Fichier *fichier;
        QList<int>::const_iterator debut, fin;
    };
    std::vector<Plage> plages;
    for (const QString &initiale : std::as_const(initiales)) {
        const Fichier &f = *m_fichiers.constFind(initiale);
        const auto debut = std::lower_bound(f.parCle.cbegin(), f.parCle.cend(), cherche,
                                            [&f](int i, const QString &t) { return f.cles.at(i) < t; });
        const auto fin = std::partition_point(debut, f.parCle.cend(),
                                              [&f, &cherche](int i) { return f.cles.at(i).startsWith(cherche); });
        if (debut != fin)
            plages.push_back({&f, debut, fin});
    }
    if (plages.size() == 1 && plages.front().fin - plages.front().debut == plages.front().fichier->fiches.size())
        return plages.front().fichier->fiches; // the whole file (the first key typed), shared
    // Each file's finds in its order, merged in the order of names as they
    // come.
    const auto avant = [](const Trouve &a, const Trouve &b) {
        return compare_en_ordre(FicheEnOrdre(a.fichier->fiches.at(a.i), a.fichier->cles.at(a.i), a.fichier->finsNoms.at(a.i)),
                                FicheEnOrdre(b.fichier->fiches.at(b.i), b.fichier->cles.at(b.i), b.fichier->finsNoms.at(b.i)))
            < 0;
    };
    std::vector<Trouve> trouves;
    for (const Plage &plage : plages) {
        std::vector<Trouve> du_fichier;
        du_fichier.reserve(size_t(plage.fin - plage.debut));
        for (auto k = plage.debut; k != plage.fin; ++k)
            du_fichier.push_back({plage.fichier, *k});
        std::sort(du_fichier.begin(), du_fichier.end(), [](const Trouve &a, const Trouve &b) { return a.i < b.i; });
        std::vector<Trouve> fusion;
        fusion.reserve(trouves.size() + du_fichier.size());
        std::merge(trouves.begin(), trouves.end(), du_fichier.begin(), du_fichier.end(), std::back_inserter(fusion), avant);
        trouves = std::move(fusion);
    }
    QList<QStringList> resultat;
    resultat.reserve(qsizetype(trouves.size()));
    for (const Trouve &t : trouves)
        resultat.append(t.fichier->fiches.at(t.i));
    return resultat;
}

QList<QStringList> IndexNoms::de_nom_de_joueur(const QString &nom)
{
    const QString cle = un_joueur_une_ligne::cle_nom_de_joueur(nom);
    if (cle.isEmpty())
        return {};
    // A sign that a name reads as a blank may stand, typed or stored, where
    // the key has a blank or next to one: the names of that first word hold
    // every such spelling.
    const qsizetype blanc = cle.indexOf(u' ');
    QList<QStringList> fiches = cherche(blanc < 0 ? cle : cle.left(blanc));
    fiches.removeIf([&cle](const QStringList &fiche) {
        return !un_joueur_une_ligne::a_pour_nom_de_joueur(fiche.value(champ_index::nom_prenom), cle);
    });
    return fiches;
}
