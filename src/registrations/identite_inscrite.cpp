#include "registrations/identite_inscrite.h"

#include "banks/cle_recherche.h"
#include "banks/forme_licence.h"
#include "banks/index_noms.h"
#include "banks/recherche_joueur.h"
#include "banks/un_joueur_une_ligne.h"
#include "common/Erreur.h"
#include "formation/joueurs_melee.h"
#include "stores/GESTION_BD_SQLITE.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace identite_inscrite {

namespace {

using namespace champ_inscription;

// A name at least this long that begins another is that one cut short (an
// earlier version cut a corrected cell to 23 characters).
constexpr qsizetype LONGUEUR_COUPEE = 20;

// A name's key without a leading type prefix nor blanks around it.
QString cle_nom(QStringView nom) { return cle_recherche(couleur_joueur::sans_prefixe(nom).toString()).trimmed(); }

// Changes of one character (replaced, missed, added, or swapped with its
// neighbour) from `a` to `b`, counted up to `plafond` + 1.
int ecart(const QString &a, const QString &b, int plafond)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    if (std::abs(n - m) > plafond)
        return plafond + 1;
    std::vector<int> avant(m + 1), ligne(m + 1), courante(m + 1);
    for (qsizetype j = 0; j <= m; ++j)
        ligne[j] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        courante[0] = int(i);
        int minimum = courante[0];
        for (qsizetype j = 1; j <= m; ++j) {
            const int cout = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            courante[j] = std::min({ligne[j] + 1, courante[j - 1] + 1, ligne[j - 1] + cout});
            if (i > 1 && j > 1 && a.at(i - 1) == b.at(j - 2) && a.at(i - 2) == b.at(j - 1))
                courante[j] = std::min(courante[j], avant[j - 2] + 1);
            minimum = std::min(minimum, courante[j]);
        }
        if (minimum > plafond)
            return plafond + 1;
        std::swap(avant, ligne);
        std::swap(ligne, courante);
    }
    return ligne[m];
}

} // namespace

bool Joueur::identifie() const
{
    return !club.trimmed().isEmpty() || !licence.trimmed().isEmpty() || !cd.trimmed().isEmpty()
        || !numclub.trimmed().isEmpty() || !nom_banque.trimmed().isEmpty();
}

Joueur joueur_de(const QStringList &ligne, int x)
{
    return {ligne.value(x),
            ligne.value(x + DECALAGE_CLUB),
            ligne.value(x + DECALAGE_LICENCE),
            ligne.value(x + DECALAGE_CD),
            ligne.value(x + DECALAGE_NUMCLUB),
            ligne.value(x + DECALAGE_NOM_BANQUE)};
}

void ecrit(QStringList &ligne, int x, const Joueur &j)
{
    while (ligne.size() < GESTION_BD_SQLITE::NB_CHAMPS)
        ligne.append(QString(""));
    ligne[x] = j.nom;
    ligne[x + DECALAGE_CLUB] = j.club;
    ligne[x + DECALAGE_LICENCE] = j.licence;
    ligne[x + DECALAGE_CD] = j.cd;
    ligne[x + DECALAGE_NUMCLUB] = j.numclub;
    ligne[x + DECALAGE_NOM_BANQUE] = j.nom_banque;
}

bool nomme(QStringView nom, QStringView nom_joueur)
{
    const QString a = cle_nom(nom);
    const QString b = cle_nom(nom_joueur);
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (a == b)
        return true;
    // His name followed by what tells him apart from a namesake.
    if (a.size() > b.size() && a.startsWith(b) && a.at(b.size()) == u' ')
        return true;
    // His name cut to the width of a cell.
    if (a.size() >= LONGUEUR_COUPEE && b.startsWith(a))
        return true;
    const int plafond = std::max<int>(1, int(std::min(a.size(), b.size())) / 8);
    return ecart(a, b, plafond) <= plafond;
}

QString nom_banque_valable(const QStringList &ligne, int x)
{
    const QString banque = ligne.value(x + DECALAGE_NOM_BANQUE).trimmed();
    if (banque.isEmpty() || !nomme(ligne.value(x), banque))
        return {};
    return banque;
}

Joueur apres_nom_tape(const QStringList &ligne, int x, const QString &nom)
{
    Joueur j = joueur_de(ligne, x);
    const bool lui = nomme(nom, j.nom) || nomme(nom, nom_banque_valable(ligne, x));
    if (!lui)
        j = {};
    else if (nom_banque_valable(ligne, x).isEmpty())
        j.nom_banque.clear(); // a bank name of another player counts no more
    j.nom = nom;
    return j;
}

QString qui(const QString &licence, const QString &nom)
{
    if (!licence.trimmed().isEmpty())
        return un_joueur_une_ligne::cle_joueur(licence, nom.trimmed(), {});
    const QString cle = cle_nom(nom);
    return cle.isEmpty() ? QString() : QLatin1Char('-') + cle;
}

BanquesDuDossier::BanquesDuDossier(RechercheJoueur &recherche, const Paths &paths)
    : m_recherche(recherche), m_federale(std::make_unique<IndexNoms>(QStringLiteral("federale"), paths))
{
}

BanquesDuDossier::~BanquesDuDossier() = default;

QSet<QString> BanquesDuDossier::sous_licence(const QString &licence)
{
    QSet<QString> joueurs;
    if (licence_en_forme(licence).isEmpty())
        return joueurs;
    try {
        for (const lineAdherent &l : m_recherche.locaux_de_licence(licence))
            joueurs.insert(un_joueur_une_ligne::cle_joueur(l));
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
    }
    try {
        if (const auto l = m_recherche.par_licence(licence))
            joueurs.insert(un_joueur_une_ligne::cle_joueur(*l));
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
    }
    return joueurs;
}

QSet<QString> BanquesDuDossier::de_nom(const QString &nom)
{
    QSet<QString> joueurs;
    const QString cle = cle_nom(nom);
    if (cle.isEmpty())
        return joueurs;
    try {
        for (const lineAdherent &l : m_recherche.locaux_de_cle(nom))
            joueurs.insert(qui(l.valeur(champ_adherent::Licence), cle_nom_prenom_nette(l)));
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
    }
    try {
        for (const QStringList &fiche : m_federale->cherche(cle))
            if (cle_nom(fiche.value(champ_index::nom_prenom)) == cle)
                joueurs.insert(qui(fiche.value(champ_index::Licence), fiche.value(champ_index::nom_prenom)));
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
    }
    joueurs.remove(QString());
    return joueurs;
}

} // namespace identite_inscrite
