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
// value by value, by character code, as one comparison each.
QString cle_de_tri(const lineAdherent &ligne)
{
    const QStringList &valeurs = ligne.valeurs();
    const qsizetype n = std::max<qsizetype>(valeurs.size(), 3);
    qsizetype taille = n;
    for (qsizetype i = 1; i < valeurs.size(); ++i)
        taille += valeurs.at(i).size();
    QString cle;
    cle.reserve(taille);
    for (qsizetype i = 1; i < n; ++i) {
        if (i > 1)
            cle.append(QChar(0));
        if (i < valeurs.size())
            cle.append(valeurs.at(i));
    }
    return cle;
}

// The positions of the lines in index order, and their sort keys. A list
// already in order (the import's banks) is only checked.
std::vector<int> ordre_de_tri(const banque_adherents &liste, QStringList &cles)
{
    cles.clear();
    cles.reserve(liste.size());
    for (const lineAdherent &ligne : liste)
        cles.append(cle_de_tri(ligne));
    std::vector<int> ordre(size_t(liste.size()));
    std::iota(ordre.begin(), ordre.end(), 0);
    if (std::is_sorted(cles.cbegin(), cles.cend()))
        return ordre;
    // The first eight characters of each key, in two numbers, settle most
    // comparisons without reaching the keys themselves; equal keys keep their
    // order.
    struct Entree
    {
        quint64 debut[2];
        int i;
    };
    std::vector<Entree> entrees;
    entrees.reserve(ordre.size());
    for (int i = 0; i < cles.size(); ++i) {
        const QString &cle = cles.at(i);
        Entree e{{0, 0}, i};
        for (int k = 0; k < 8; ++k)
            e.debut[k / 4] = e.debut[k / 4] << 16 | (k < cle.size() ? cle.at(k).unicode() : 0);
        entrees.push_back(e);
    }
    std::sort(entrees.begin(), entrees.end(), [&cles](const Entree &a, const Entree &b) {
        if (a.debut[0] != b.debut[0])
            return a.debut[0] < b.debut[0];
        if (a.debut[1] != b.debut[1])
            return a.debut[1] < b.debut[1];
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
    QByteArray ligne_codee;
    ajoute_ligne_de_cle(ligne_codee, cle_de_tri(ligne));
    return ligne_codee;
}

void enregistre_bd_noms_alpha_pour_inscription(const QString &bk, const banque_adherents &liste, const Paths &paths)
{
    ecritures_atomiques(fichiers_bd_noms_alpha(bk, liste, paths));
}

namespace {

// The files of an index from the lines, their sort keys and their order.
QList<QPair<QString, QByteArray>> fichiers_index(const QString &bk, const banque_adherents &liste,
                                                 const QStringList &cles, const std::vector<int> &ordre,
                                                 const Paths &paths)
{
    const QString dossier = dossier_index(bk, paths);
    if (dossier.isEmpty())
        throw CarreauError(QStringLiteral("La banque « %1 » n'a pas d'index des noms.").arg(bk));

    QList<QByteArray> contenus(list_alpha().size());
    for (const int i : ordre) {
        const int initiale = initiale_de(liste.at(i).valeur(champ_adherent::nom));
        if (initiale < 0) {
            qWarning("Index %s : nom hors des initiales, non indexé : %s", qPrintable(bk),
                     qPrintable(liste.at(i).valeur(champ_adherent::nom)));
            continue;
        }
        ajoute_ligne_de_cle(contenus[initiale], cles.at(i));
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
    QStringList cles;
    const std::vector<int> ordre = ordre_de_tri(liste, cles);
    return fichiers_index(bk, liste, cles, ordre, paths);
}

void trie_ordre_index(banque_adherents &liste)
{
    QStringList cles;
    const std::vector<int> ordre = ordre_de_tri(liste, cles);
    cles.clear();
    met_en_ordre(liste, ordre);
}

QList<QPair<QString, QByteArray>> trie_et_fichiers_bd_noms_alpha(const QString &bk, banque_adherents &liste,
                                                                 const Paths &paths)
{
    QStringList cles;
    const std::vector<int> ordre = ordre_de_tri(liste, cles);
    auto fichiers = fichiers_index(bk, liste, cles, ordre, paths);
    cles.clear();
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
