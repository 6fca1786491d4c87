#include "registrations/identite_inscrite.h"

#include "banks/caracteres_banque.h"
#include "banks/cle_recherche.h"
#include "banks/forme_licence.h"
#include "banks/index_noms.h"
#include "banks/recherche_joueur.h"
#include "banks/un_joueur_une_ligne.h"
#include "common/Erreur.h"
#include "formation/joueurs_melee.h"
#include "registrations/config_inscriptions.h"
#include "registrations/fichiers_inscriptions.h"
#include "stores/GESTION_BD_SQLITE.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace identite_inscrite {

namespace {

using namespace champ_inscription;

// The key a name typed is told from a registered one by, a leading type
// prefix left out (un_joueur_une_ligne::cle_nom_de_joueur).
QString cle_comparee(QStringView nom) { return un_joueur_une_ligne::cle_nom_de_joueur(couleur_joueur::sans_prefixe(nom)); }

// What a cell kept of `nom_joueur` when an earlier version cut a corrected
// name to the cell's width, the type prefix of `nom` (the cell) included:
// the name typed under the character rule, in capitals, cut, trimmed.
QString coupe_a_la_cellule(QStringView nom, QStringView nom_joueur)
{
    const QStringView cellule = nom.trimmed();
    const QString prefixe =
        !cellule.isEmpty() && couleur_joueur::est_prefixe(cellule.front()) ? QString(cellule.front()) : QString();
    return capitales(texte_pour_banque(prefixe + couleur_joueur::sans_prefixe(nom_joueur).toString()))
        .left(style_inscriptions::LARGEUR_NOM)
        .trimmed();
}

// What follows a player's name to tell him apart from a namesake, as the
// registration asks for it: a blank and something, or only a number.
enum class Distinction { Quelconque, Numero };

// Whether `nom` is the player's name `nom_joueur`: the same on base letters
// but for punctuation, followed by what tells him apart, or exactly what the
// cell's width left of it.
bool est_son_nom(QStringView nom, QStringView nom_joueur, Distinction distinction)
{
    const QString a = cle_comparee(nom);
    const QString b = cle_comparee(nom_joueur);
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (a == b)
        return true;
    if (a.size() > b.size() + 1 && a.startsWith(b) && a.at(b.size()) == u' ') {
        if (distinction == Distinction::Quelconque)
            return true;
        const QStringView suite = QStringView(a).mid(b.size() + 1).trimmed();
        return std::all_of(suite.begin(), suite.end(), [](QChar c) { return c.isDigit(); });
    }
    return a.size() < b.size() && cle_comparee(coupe_a_la_cellule(nom, nom_joueur)) == a;
}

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

bool cellule_montre(QStringView cellule, QStringView nom_joueur)
{
    return est_son_nom(cellule, nom_joueur, Distinction::Quelconque);
}

bool cellule_montre_a_une_faute_pres(QStringView cellule, QStringView nom_joueur)
{
    if (cellule_montre(cellule, nom_joueur))
        return true;
    const QString a = cle_comparee(cellule);
    const QString b = cle_comparee(nom_joueur);
    if (a.isEmpty() || b.isEmpty())
        return false;
    const int plafond = std::max<int>(1, int(std::min(a.size(), b.size())) / 8);
    return ecart(a, b, plafond) <= plafond;
}

bool reste_son_nom(QStringView tape, QStringView nom_joueur)
{
    return est_son_nom(tape, nom_joueur, Distinction::Numero);
}

QString nom_banque_valable(const QStringList &ligne, int x) { return nom_banque_valable(joueur_de(ligne, x)); }

QString nom_banque_valable(const Joueur &j)
{
    const QString banque = j.nom_banque.trimmed();
    if (banque.isEmpty() || !cellule_montre(j.nom, banque))
        return {};
    return banque;
}

bool meme_joueur(const Joueur &a, const Joueur &b)
{
    return un_joueur_une_ligne::meme_nom_de_joueur(a.nom, b.nom) && licence_en_forme(a.licence) == licence_en_forme(b.licence)
        && un_joueur_une_ligne::meme_nom_de_joueur(nom_banque_valable(a), nom_banque_valable(b));
}

Joueur apres_nom_tape(const QStringList &ligne, int x, const QString &nom, const BanquesDuNom &banques)
{
    Joueur ancien = joueur_de(ligne, x);
    // A bank name of another player counts no more.
    ancien.nom_banque = nom_banque_valable(ligne, x);
    const QString cle = cle_comparee(nom);
    const auto sa_cle = [&cle](const QString &n) { return !cle.isEmpty() && cle_comparee(n) == cle; };
    Joueur j;
    if (ancien.identifie() && (sa_cle(ancien.nom) || sa_cle(ancien.nom_banque))) {
        j = ancien;
    } else if (const QHash<QString, Joueur> de_ce_nom = banques.joueurs ? banques.joueurs->de_nom(nom) : QHash<QString, Joueur>();
               !de_ce_nom.isEmpty()) {
        // Another player of the banks, or one of two namesakes: never the
        // line's player.
        if (de_ce_nom.size() == 1 && banques.reference != fichiers_inscriptions::AUCUNE)
            j = *de_ce_nom.cbegin();
    } else if (reste_son_nom(nom, ancien.nom) || (!ancien.nom_banque.isEmpty() && reste_son_nom(nom, ancien.nom_banque))) {
        j = ancien;
    }
    j.nom = nom;
    return j;
}

QString cle_distinctive(const QString &licence, const QString &nom)
{
    const QString cle = cle_comparee(nom);
    if (!licence.trimmed().isEmpty())
        return un_joueur_une_ligne::cle_joueur(licence, cle, {});
    return cle.isEmpty() ? QString() : QLatin1Char('-') + cle;
}

BanquesDuDossier::BanquesDuDossier(RechercheJoueur &recherche, const Paths &paths)
    : BanquesDuDossier(recherche, std::make_shared<IndexNoms>(QStringLiteral("federale"), paths))
{
}

BanquesDuDossier::BanquesDuDossier(RechercheJoueur &recherche, std::shared_ptr<IndexNoms> federale)
    : m_recherche(recherche), m_federale(std::move(federale))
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

QHash<QString, Joueur> BanquesDuDossier::de_nom(const QString &nom)
{
    QHash<QString, Joueur> joueurs;
    const QString sans = couleur_joueur::sans_prefixe(nom).toString();
    const QString cle = cle_recherche(sans).trimmed();
    if (cle.isEmpty())
        return joueurs;
    const auto ajoute = [&joueurs](const QString &son_nom, const QString &licence, const QString &club,
                                   const QString &cd, const QString &numclub) {
        const QString cle_joueur = cle_distinctive(licence, son_nom);
        if (!cle_joueur.isEmpty() && !joueurs.contains(cle_joueur))
            joueurs.insert(cle_joueur, {son_nom, club, licence, cd, numclub, son_nom});
    };
    // `comparee`: as names are compared, a stray dot, comma or semicolon,
    // typed or stored, reading as a blank; else on base letters.
    const auto cherche = [&](bool comparee) {
        try {
            for (const lineAdherent &l :
                 comparee ? m_recherche.locaux_de_nom_de_joueur(sans) : m_recherche.locaux_de_cle(sans))
                ajoute(cle_nom_prenom_nette(l), l.valeur(champ_adherent::Licence), l.valeur(champ_adherent::Nom_Club),
                       l.valeur(champ_adherent::Num_comite), l.valeur(champ_adherent::Num_club));
        } catch (const CarreauError &e) {
            qWarning("%s", e.what());
        }
        try {
            for (const QStringList &fiche : comparee ? m_federale->de_nom_de_joueur(sans) : m_federale->cherche(cle)) {
                const QString son_nom = fiche.value(champ_index::nom_prenom).trimmed();
                if (!comparee && cle_recherche(son_nom).trimmed() != cle)
                    continue;
                ajoute(son_nom, fiche.value(champ_index::Licence), fiche.value(champ_index::Nom_Club),
                       fiche.value(champ_index::Num_comite), fiche.value(champ_index::Num_club));
            }
        } catch (const CarreauError &e) {
            qWarning("%s", e.what());
        }
    };
    // The players of its base letters; when they are none, those of the
    // name as compared (« MOREL BASILE. » is MOREL BASILE, « MOREL ANNE »
    // the bank's MOREL. ANNE).
    cherche(false);
    if (joueurs.isEmpty())
        cherche(true);
    return joueurs;
}

} // namespace identite_inscrite
