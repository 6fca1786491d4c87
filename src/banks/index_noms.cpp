#include "banks/index_noms.h"

#include "banks/ecriture_atomique.h"
#include "banks/texte_windows1252.h"
#include "common/Erreur.h"

#include <algorithm>
#include <numeric>

namespace {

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

QString fichier_initiale(const QString &dossier, const QString &initiale)
{
    return cheminJoint(dossier, initiale + QStringLiteral(".txt"));
}

// The place in list_alpha() of the initial file of a name: the first
// character of the trimmed name (the readers look for the trimmed name), or
// the blank for an empty name; -1 when that character is not an initial.
int initiale_de(const QString &nom)
{
    for (const QChar c : nom)
        if (!c.isSpace())
            return places_initiales().value(c, -1);
    return 0;
}

// The values from the name on (at least the name and the first name), joined
// by U+0000, lower than any character: ordering these texts orders the lines
// value by value, by character code, as one comparison each. Appended to
// `cle`.
void ajoute_cle_de_tri(QString &cle, const lineAdherent &ligne)
{
    const QStringList &valeurs = ligne.valeurs();
    const qsizetype n = std::max<qsizetype>(valeurs.size(), 3);
    for (qsizetype i = 1; i < n; ++i) {
        if (i > 1)
            cle.append(QChar(0));
        if (i < valeurs.size())
            cle.append(valeurs.at(i));
    }
}

// The sort keys of a list of lines, side by side in one text (one allocation,
// read in order when the index files are made).
class ClesDeTri
{
public:
    explicit ClesDeTri(const banque_adherents &liste)
    {
        qsizetype taille = 0;
        for (const lineAdherent &ligne : liste) {
            taille += std::max(ligne.taille(), 3);
            for (const QString &valeur : ligne.valeurs())
                taille += valeur.size();
        }
        m_texte.reserve(taille);
        m_debuts.reserve(size_t(liste.size()) + 1);
        for (const lineAdherent &ligne : liste) {
            m_debuts.push_back(m_texte.size());
            ajoute_cle_de_tri(m_texte, ligne);
        }
        m_debuts.push_back(m_texte.size());
    }

    qsizetype size() const { return qsizetype(m_debuts.size()) - 1; }
    QStringView at(qsizetype i) const
    {
        return QStringView(m_texte).sliced(m_debuts[size_t(i)], m_debuts[size_t(i) + 1] - m_debuts[size_t(i)]);
    }

private:
    QString m_texte;
    std::vector<qsizetype> m_debuts;
};

// The positions of the lines in index order. A list already in order (the
// import's banks) is only checked.
std::vector<int> ordre_de_tri(const ClesDeTri &cles)
{
    std::vector<int> ordre(size_t(cles.size()));
    std::iota(ordre.begin(), ordre.end(), 0);
    bool en_ordre = true;
    for (qsizetype i = 1; en_ordre && i < cles.size(); ++i)
        en_ordre = cles.at(i - 1).compare(cles.at(i)) <= 0;
    if (en_ordre)
        return ordre;
    // The first sixteen characters of each key, in four numbers, settle most
    // comparisons without reaching the keys themselves; equal keys keep their
    // order.
    constexpr int MOTS = 4;
    struct Entree
    {
        quint64 debut[MOTS];
        int i;
    };
    std::vector<Entree> entrees;
    entrees.reserve(ordre.size());
    for (int i = 0; i < cles.size(); ++i) {
        const QStringView cle = cles.at(i);
        Entree e{{}, i};
        for (int k = 0; k < 4 * MOTS; ++k)
            e.debut[k / 4] = e.debut[k / 4] << 16 | (k < cle.size() ? cle.at(k).unicode() : 0);
        entrees.push_back(e);
    }
    std::sort(entrees.begin(), entrees.end(), [&cles](const Entree &a, const Entree &b) {
        for (int m = 0; m < MOTS; ++m)
            if (a.debut[m] != b.debut[m])
                return a.debut[m] < b.debut[m];
        const int c = cles.at(a.i).compare(cles.at(b.i));
        return c != 0 ? c < 0 : a.i < b.i;
    });
    for (size_t k = 0; k < entrees.size(); ++k)
        ordre[k] = entrees[k].i;
    return ordre;
}

// Appends the index line of a sort key: values joined by "*", without double
// quotes, "*" and line breaks (they would split the values or the lines).
void ajoute_ligne_de_cle(QByteArray &sortie, QStringView cle)
{
    qsizetype debut = 0; // start of the run of characters kept as they are
    auto vide = [&](qsizetype fin) {
        ajoute_windows1252(sortie, cle.mid(debut, fin - debut));
        debut = fin + 1;
    };
    for (qsizetype i = 0; i < cle.size(); ++i) {
        const char16_t c = cle.at(i).unicode();
        if (c == 0 || c == u'\r' || c == u'\n') {
            vide(i);
            sortie.append(c == 0 ? '*' : ' ');
        } else if (c == u'"' || c == u'*') {
            vide(i);
        }
    }
    vide(cle.size());
    sortie.append("\r\n");
}

QStringList fiche_de(const QString &ligne)
{
    QStringList valeurs = ligne.split(QLatin1Char('*'));
    while (valeurs.size() < 2)
        valeurs.append(QString());
    QStringList fiche;
    fiche.reserve(valeurs.size() - 1);
    fiche.append(valeurs.at(0).trimmed() + QLatin1Char(' ') + valeurs.at(1).trimmed());
    fiche.append(valeurs.mid(2));
    return fiche;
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
    QString cle;
    ajoute_cle_de_tri(cle, ligne);
    QByteArray ligne_codee;
    ajoute_ligne_de_cle(ligne_codee, cle);
    return ligne_codee;
}

void enregistre_bd_noms_alpha_pour_inscription(const QString &bk, const banque_adherents &liste, const Paths &paths)
{
    ecritures_atomiques(fichiers_bd_noms_alpha(bk, liste, paths));
}

namespace {

// The files of an index from the lines, their sort keys and their order.
QList<QPair<QString, QByteArray>> fichiers_index(const QString &bk, const banque_adherents &liste,
                                                 const ClesDeTri &cles, const std::vector<int> &ordre,
                                                 const Paths &paths)
{
    const QString dossier = dossier_index(bk, paths);
    if (dossier.isEmpty())
        throw CarreauError(QStringLiteral("La banque « %1 » n'a pas d'index des noms.").arg(bk));

    // Each file's size at most (a byte a character, CRLF), reserved at once.
    QList<int> initiales(liste.size());
    QList<qsizetype> tailles(list_alpha().size(), 0);
    for (qsizetype i = 0; i < liste.size(); ++i) {
        initiales[i] = initiale_de(liste.at(i).valeur(champ_adherent::nom));
        if (initiales[i] >= 0)
            tailles[initiales[i]] += cles.at(i).size() + 2;
    }
    QList<QByteArray> contenus(list_alpha().size());
    for (qsizetype k = 0; k < contenus.size(); ++k)
        contenus[k].reserve(tailles[k]);

    for (const int i : ordre) {
        if (initiales[i] < 0) {
            qWarning("Index %s : nom hors des initiales, non indexé : %s", qPrintable(bk),
                     qPrintable(liste.at(i).valeur(champ_adherent::nom)));
            continue;
        }
        ajoute_ligne_de_cle(contenus[initiales[i]], cles.at(i));
    }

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
    const ClesDeTri cles(liste);
    return fichiers_index(bk, liste, cles, ordre_de_tri(cles), paths);
}

void trie_ordre_index(banque_adherents &liste)
{
    const std::vector<int> ordre = ordre_de_tri(ClesDeTri(liste));
    met_en_ordre(liste, ordre);
}

QList<QPair<QString, QByteArray>> trie_et_fichiers_bd_noms_alpha(const QString &bk, banque_adherents &liste,
                                                                 const Paths &paths)
{
    std::vector<int> ordre;
    QList<QPair<QString, QByteArray>> fichiers;
    {
        const ClesDeTri cles(liste);
        ordre = ordre_de_tri(cles);
        fichiers = fichiers_index(bk, liste, cles, ordre, paths);
    }
    met_en_ordre(liste, ordre);
    return fichiers;
}

bool ajoute_joueur_index_local(const lineAdherent &ligne, const Paths &paths)
{
    const int initiale = initiale_de(ligne.valeur(champ_adherent::nom));
    if (initiale < 0)
        return false;
    const QString chemin = fichier_initiale(dossier_index(QStringLiteral("locale"), paths), list_alpha().at(initiale));
    ecriture_atomique(chemin, lecture_fichier(chemin) + ligne_index(ligne));
    return true;
}

IndexNoms::IndexNoms(const QString &bk, const Paths &paths) : m_dossier(dossier_index(bk, paths)) {}

const IndexNoms::Fichier &IndexNoms::charge(const QString &initiale)
{
    const QString chemin = fichier_initiale(m_dossier, initiale);
    const SignatureFichier signature = SignatureFichier::de(chemin);
    Fichier &f = m_fichiers[initiale];
    if (f.signature == signature && signature.existe)
        return f;
    f = Fichier{signature, {}, {}};
    if (!signature.existe)
        return f;
    const QString texte = decode_windows1252(lecture_fichier(chemin));
    for (QStringView ligne : QStringView(texte).split(QLatin1Char('\n'))) {
        if (ligne.endsWith(QLatin1Char('\r')))
            ligne.chop(1);
        if (!ligne.isEmpty())
            f.fiches.append(fiche_de(ligne.toString()));
    }
    f.parCle.resize(f.fiches.size());
    std::iota(f.parCle.begin(), f.parCle.end(), 0);
    std::stable_sort(f.parCle.begin(), f.parCle.end(),
                     [&f](int a, int b) { return f.fiches.at(a).at(0) < f.fiches.at(b).at(0); });
    return f;
}

QList<QStringList> IndexNoms::cherche(const QString &tape)
{
    if (m_dossier.isEmpty() || tape.isEmpty())
        return {};
    const QString initiale = tape.left(1);
    if (places_initiales().value(tape.at(0), 0) <= 0) // not an initial, or the blank
        return {};
    const Fichier &f = charge(initiale);
    auto debut = std::lower_bound(f.parCle.cbegin(), f.parCle.cend(), tape,
                                  [&f](int i, const QString &t) { return f.fiches.at(i).at(0) < t; });
    // The keys that begin with `tape` follow each other in key order.
    const auto fin = std::partition_point(debut, f.parCle.cend(),
                                          [&f, &tape](int i) { return f.fiches.at(i).at(0).startsWith(tape); });
    if (fin - debut == f.fiches.size())
        return f.fiches; // the whole file (the first key typed), shared
    QList<int> trouves(debut, fin);
    std::sort(trouves.begin(), trouves.end());
    QList<QStringList> resultat;
    resultat.reserve(trouves.size());
    for (const int i : trouves)
        resultat.append(f.fiches.at(i));
    return resultat;
}
