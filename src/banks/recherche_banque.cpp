/*
 * Searches the bank by name or by licence prefix and keeps each line's work between searches.
 * Recherche holds one Ligne per bank position. a_jour compares a line's current name, first name
 * and licence with those kept, and clears the made keys only where they changed. Keys and order
 * texts are then made on the first search that needs them. cherche collects the matching
 * positions, stable-sorts them, and builds the texts shown; vue_pour turns a position into the
 * grid's first line and row.
 */
#include "banks/recherche_banque.h"

#include "banks/cle_recherche.h"
#include "banks/grille_adherents.h"
#include "banks/ordre_noms.h"
#include "common/Blancs.h"

#include <algorithm>

namespace recherche_banque {

namespace {

// Between the name and the licence of a result.
const QString SEPARATEUR = QStringLiteral("  –  ");

// Whether a value is still the text its keys were made from: the same text
// shared (the line untouched) is told without comparing its characters.
bool meme_texte(const QString &garde, const QString &valeur)
{
    // Texts sharing one buffer of one size are equal without reading it; otherwise the characters
    // are compared.
    return (garde.constData() == valeur.constData() && garde.size() == valeur.size()) || garde == valeur;
}

const QString &valeur_de(const lineAdherent &l, int champ)
{
    static const QString vide;
    // A short line lacking the field reads as empty text; the static keeps the returned reference
    // valid.
    return champ < l.taille() ? l.valeurs().at(champ) : vide;
}

} // namespace

int sujet_du_texte(const QString &texte, int sujet)
{
    const QString t = sans_blancs_devant(texte);
    if (t.isEmpty())
        return sujet;
    // "  84" searches licences, " martin" names, and "   " keeps `sujet`.
    return t.at(0).isDigit() ? SUJET_LICENCE : SUJET_NOM;
}

QList<Resultat> init_list_pour_recherche_nom(const banque_adherents &banque, const QString &texte, int sujet)
{
    // A fresh Recherche each call, so no key is kept from before.
    return Recherche().cherche(banque, texte, sujet);
}

const QString &Recherche::cle_du_nom(Ligne &l)
{
    // The key is made only once until a_jour clears cle_nom_faite.
    if (!l.cle_nom_faite) {
        l.cle_nom = cle_recherche(l.nom_montre);
        l.cle_nom_faite = true;
    }
    return l.cle_nom;
}

Recherche::Ligne &Recherche::a_jour(const lineAdherent &l, qsizetype p)
{
    const QString &nom = valeur_de(l, champ_adherent::nom);
    const QString &prenom = valeur_de(l, champ_adherent::prenom);
    const QString &licence = valeur_de(l, champ_adherent::Licence);
    // m_lignes must already have the bank's size: prepare and cherche resize it before calling.
    Ligne &faite = m_lignes[p];
    // A changed name or first name clears the name key and order, but leaves the licence key.
    if (!faite.vue || !meme_texte(faite.nom, nom) || !meme_texte(faite.prenom, prenom)) {
        faite.nom = nom;
        faite.prenom = prenom;
        // " DUPONT" and "JEAN" give "DUPONT JEAN"; trailing blanks stay.
        faite.nom_montre = sans_blancs_devant(nom) + QLatin1Char(' ') + sans_blancs_devant(prenom);
        faite.cle_nom_faite = faite.ordre_fait = false;
    }
    if (!faite.vue || !meme_texte(faite.licence, licence)) {
        faite.licence = licence;
        faite.licence_montree = sans_blancs_devant(licence);
        faite.cle_licence_faite = false;
    }
    faite.vue = true;
    return faite;
}

void Recherche::prepare(const banque_adherents &banque)
{
    // Resizing keeps the entries by position; a line sorted elsewhere is caught by meme_texte as
    // changed.
    m_lignes.resize(banque.size());
    for (int p = 0; p < banque.size(); ++p)
        cle_du_nom(a_jour(banque.at(p), p));
}

QList<Resultat> Recherche::cherche(const banque_adherents &banque, const QString &texte, int sujet)
{
    // Names match on their base letters ("ET" finds "ÉTIENNE", "OEUV" finds "ŒUVRAY").
    const QString cherche = cle_cherchee(texte);
    const bool par_licence = sujet == SUJET_LICENCE;
    // A licence key of 4 characters or fewer finds nothing: "0841" gives no result, "08412"
    // searches.
    if (par_licence && cherche.size() <= 4)
        return {};
    m_lignes.resize(banque.size());
    struct Trouve
    {
        const QString *ordre; // compared by code
        int position;
    };
    QList<Trouve> trouves;
    for (int p = 0; p < banque.size(); ++p) {
        Ligne &l = a_jour(banque.at(p), p);
        if (par_licence) {
            if (!l.cle_licence_faite) {
                l.cle_licence = cle_recherche(l.licence_montree);
                l.cle_licence_faite = true;
            }
            // Licence results sort by the licence shown, not by name order.
            if (cle_trouvee(l.cle_licence, cherche))
                trouves.append({&l.licence_montree, p});
            continue;
        }
        if (!cle_trouvee(cle_du_nom(l), cherche))
            continue;
        if (!l.ordre_fait) {
            l.ordre = cle_ordre_nom_prenom(l.nom, l.prenom);
            l.ordre_fait = true;
        }
        trouves.append({&l.ordre, p});
    }
    // Stable, so equal keys keep bank order.
    std::stable_sort(trouves.begin(), trouves.end(),
                     [](const Trouve &a, const Trouve &b) { return *a.ordre < *b.ordre; });
    QList<Resultat> resultats;
    resultats.reserve(trouves.size());
    for (const Trouve &t : std::as_const(trouves)) {
        const Ligne &l = m_lignes.at(t.position);
        QString montre;
        if (par_licence)
            montre = l.licence_montree + SEPARATEUR + l.nom_montre;
        else
            montre = l.licence_montree.isEmpty() ? l.nom_montre : l.nom_montre + SEPARATEUR + l.licence_montree;
        resultats.append({montre, t.position, par_licence ? SUJET_LICENCE : SUJET_NOM});
    }
    return resultats;
}

Vue vue_pour(int position)
{
    const int derniere_rangee = grille_adherents::NB_JOUEURS - 1;
    if (position <= derniere_rangee)
        return {0, position};
    return {position - derniere_rangee, derniere_rangee};
}

} // namespace recherche_banque
