/*
 * Builds the keys by which names and whole player lines are ordered, and sorts a bank by them.
 * Each key appends the search key of each value (cle_recherche) and then, after all of them, the
 * stored texts themselves, each closed by FIN_VALEUR. Comparing keys by code therefore orders by
 * base letters first, and by exact text only to break ties. trie_par_cles makes each line's key
 * once, stable-sorts the keys with their indices, then moves the lines into that order.
 */
#include "banks/ordre_noms.h"

#include "banks/cle_recherche.h"

#include <algorithm>
#include <vector>

namespace {

// Ends each value in a line's key: lower than any character of a value.
constexpr char16_t FIN_VALEUR = 1;

// The key of a name and first name in the order of names (cle_ordre_nom_prenom()),
// appended to `cle`.
void ordre_ajoute_cle_nom_prenom(QString &cle, QStringView nom, QStringView prenom)
{
    // Trimmed so that blanks around a name or first name do not move its place.
    nom = nom.trimmed();
    prenom = prenom.trimmed();
    cle.reserve(cle.size() + 2 * (nom.size() + prenom.size()) + 8);
    ajoute_cle_recherche(cle, nom);
    // FIN_VALEUR is lower than the blank, so "martin" followed by FIN_VALEUR sorts before "martin
    // du gard": MARTIN PAUL comes before MARTIN DU GARD ANNE.
    cle += QChar(FIN_VALEUR);
    ajoute_cle_recherche(cle, prenom);
    cle += QChar(FIN_VALEUR);
    // The stored texts come after both search keys, so names equal on base letters and case are
    // then told apart by character code.
    cle += nom;
    cle += QChar(FIN_VALEUR);
    cle += prenom;
    cle += QChar(FIN_VALEUR);
}

} // namespace

QString cle_francaise(const QString &texte) { return cle_recherche(texte); }

QString cle_ordre_nom_prenom(QStringView nom, QStringView prenom)
{
    QString cle;
    ordre_ajoute_cle_nom_prenom(cle, nom, prenom);
    return cle;
}

int compare_noms(const QString &a, const QString &b)
{
    // "Élise" and "elise" have equal keys here, so the result falls to the plain code comparison
    // below.
    if (const int c = cle_francaise(a).compare(cle_francaise(b)))
        return c;
    return a.compare(b);
}

QString cle_ligne_par_nom(const lineAdherent &ligne)
{
    using namespace champ_adherent;
    QString cle;
    cle.reserve(240);
    ordre_ajoute_cle_nom_prenom(cle, ligne.valeur(nom), ligne.valeur(prenom));
    // Search keys of the values from nom to Reprise, then every stored value from nom to the
    // line's end, so lines equal on all keys still order by their exact text.
    for (int v = nom; v <= Reprise; ++v) {
        ajoute_cle_recherche(cle, ligne.valeur(v));
        cle += QChar(FIN_VALEUR);
    }
    for (int v = nom; v < ligne.taille(); ++v) {
        cle += ligne.valeurs().at(v);
        cle += QChar(FIN_VALEUR);
    }
    return cle;
}

void trie_par_cles(banque_adherents &banque, const std::function<QString(const lineAdherent &)> &cle)
{
    struct Entree
    {
        QString cle;
        int i;
    };
    std::vector<Entree> entrees;
    entrees.reserve(size_t(banque.size()));
    // Each key is made once per line, not at every comparison of the sort.
    for (int i = 0; i < banque.size(); ++i)
        entrees.push_back({cle(banque.at(i)), i});
    std::stable_sort(entrees.begin(), entrees.end(), [](const Entree &a, const Entree &b) { return a.cle < b.cle; });
    banque_adherents triee;
    triee.reserve(banque.size());
    // Each line is moved out by its original index; the bank is replaced whole just after, so the
    // emptied entries are never read.
    for (const Entree &e : entrees)
        triee.append(std::move(banque[e.i]));
    banque = std::move(triee);
}

void trie_par_nom(banque_adherents &banque) { trie_par_cles(banque, cle_ligne_par_nom); }
