#include "banks/un_joueur_une_ligne.h"

#include "banks/caracteres_banque.h"
#include "banks/cle_recherche.h"
#include "banks/forme_licence.h"
#include "banks/numero_club.h"
#include "banks/verifie_date.h"
#include "common/Erreur.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace un_joueur_une_ligne {

namespace {

// How many lines a refusal names.
constexpr int UNE_LIGNE_NOMMEES = 10;
// The longest name a designation quotes whole.
constexpr int NOM_CITE_MAX = 40;
// The fields that name one club together.
constexpr int NB_CHAMPS_DU_CLUB = 3;
constexpr int CHAMPS_DU_CLUB[NB_CHAMPS_DU_CLUB] = {champ_adherent::Num_comite, champ_adherent::Num_club,
                                                   champ_adherent::Nom_Club};
// Beyond so many different clubs on one player's rows (no export gives as
// many), his club comes whole from the latest of the rows that give the most
// of it: telling which rows go together compares every two of them.
constexpr qsizetype CLUBS_COMPARES_MAX = 64;

// The lines of each player that `banque` gives on several lines, from the
// oldest (the last `nb_rendues` lines before the others), players in the
// order of their first line.
QList<QList<int>> repetitions(const banque_adherents &banque, qsizetype nb_rendues)
{
    // The licences first, quickly: only the lines of a licence that repeats
    // are compared by their names.
    const auto licence_de = [](const lineAdherent &ligne) {
        const QString licence = ligne.valeur(champ_adherent::Licence);
        return licence.isEmpty() || licence_deja_en_forme(licence) ? licence : licence_en_forme(licence);
    };
    QList<QString> licences;
    licences.reserve(banque.size());
    QHash<QString, int> nb_par_licence;
    nb_par_licence.reserve(banque.size());
    for (const lineAdherent &ligne : banque) {
        licences.append(licence_de(ligne));
        if (!licences.last().isEmpty())
            ++nb_par_licence[licences.last()];
    }
    QHash<QString, qsizetype> joueur_de;
    QList<QList<int>> joueurs;
    const qsizetype premiere_rendue = banque.size() - std::clamp<qsizetype>(nb_rendues, 0, banque.size());
    const auto parcourt = [&](qsizetype debut, qsizetype fin) {
        for (qsizetype i = debut; i < fin; ++i) {
            const QString &licence = licences.at(i);
            if (licence.isEmpty() || nb_par_licence.value(licence) < 2)
                continue;
            const QString cle = cle_joueur(banque.at(i));
            auto place = joueur_de.find(cle);
            if (place == joueur_de.end()) {
                place = joueur_de.insert(cle, joueurs.size());
                joueurs.append(QList<int>());
            }
            joueurs[*place].append(int(i));
        }
    };
    parcourt(premiere_rendue, banque.size());
    parcourt(0, premiere_rendue);
    joueurs.removeIf([](const QList<int> &lignes) { return lignes.size() < 2; });
    const auto premiere = [](const QList<int> &lignes) { return *std::min_element(lignes.cbegin(), lignes.cend()); };
    std::sort(joueurs.begin(), joueurs.end(),
              [&](const QList<int> &a, const QList<int> &b) { return premiere(a) < premiere(b); });
    return joueurs;
}

// What a player's rows say of his club: each different committee, club
// number and club name that they give, as two rows compare them (the numbers
// in their digits, 42 being 0042; the name on its base letters, empty where
// the row gives nothing), with the latest row giving it.
struct Club
{
    std::array<QString, NB_CHAMPS_DU_CLUB> valeurs;
    int rangee = 0;
};

QString valeur_du_club(int k, const QString &valeur)
{
    const QString v = valeur.trimmed();
    if (v.isEmpty())
        return v;
    if (CHAMPS_DU_CLUB[k] == champ_adherent::Num_comite)
        return numero_comite_complet(v).value_or(v);
    if (CHAMPS_DU_CLUB[k] == champ_adherent::Num_club)
        return numero_club_complet(v).value_or(v);
    const QString cle = cle_recherche(v).trimmed();
    return cle.isEmpty() ? v : cle;
}

// The clubs the rows give, from the oldest; rows giving none of the three
// fields are left out.
QList<Club> clubs_des_rangees(int nb_rangees, int nb_champs, const std::function<QString(int, int)> &valeur)
{
    QList<Club> clubs;
    QSet<QString> vus;
    for (int r = nb_rangees - 1; r >= 0; --r) {
        Club club;
        club.rangee = r;
        bool donne = false;
        for (int k = 0; k < NB_CHAMPS_DU_CLUB; ++k) {
            if (CHAMPS_DU_CLUB[k] < nb_champs)
                club.valeurs[k] = valeur_du_club(k, valeur(r, CHAMPS_DU_CLUB[k]));
            donne = donne || !club.valeurs[k].isEmpty();
        }
        const QString cle = club.valeurs.at(0) + QChar(0) + club.valeurs.at(1) + QChar(0) + club.valeurs.at(2);
        if (donne && !vus.contains(cle)) {
            vus.insert(cle);
            clubs.append(std::move(club));
        }
    }
    std::reverse(clubs.begin(), clubs.end());
    return clubs;
}

// Whether two rows agree on the club: no field that both give differs.
bool meme_club_possible(const Club &a, const Club &b)
{
    for (int k = 0; k < NB_CHAMPS_DU_CLUB; ++k)
        if (!a.valeurs[k].isEmpty() && !b.valeurs[k].isEmpty() && a.valeurs[k] != b.valeurs[k])
            return false;
    return true;
}

// Whether all the rows agree on the club: each field given alike wherever
// it is given.
bool tous_du_meme_club(const QList<Club> &clubs)
{
    for (int k = 0; k < NB_CHAMPS_DU_CLUB; ++k) {
        const QString *donne = nullptr;
        for (const Club &club : clubs) {
            if (club.valeurs[k].isEmpty())
                continue;
            if (donne && *donne != club.valeurs[k])
                return false;
            donne = &club.valeurs[k];
        }
    }
    return true;
}

// The rows that surely give the same club as row `i` (places of `clubs`,
// from the oldest, `i` among them): they agree with it, with one another,
// and with none of the rows that disagree with it (a row that could go with
// another club given stays out).
QList<int> rangees_du_meme_club(const QList<Club> &clubs, int i)
{
    QList<int> autres;
    QList<int> proches;
    for (int j = 0; j < clubs.size(); ++j)
        (meme_club_possible(clubs.at(i), clubs.at(j)) ? proches : autres).append(j);
    const auto d_accord = [&clubs](int j, int k) { return meme_club_possible(clubs.at(j), clubs.at(k)); };
    proches.removeIf([&](int j) {
        return std::any_of(autres.cbegin(), autres.cend(), [&](int k) { return d_accord(j, k); });
    });
    QList<int> du_club;
    for (const int j : proches)
        if (std::all_of(proches.cbegin(), proches.cend(), [&](int k) { return d_accord(j, k); }))
            du_club.append(j);
    return du_club;
}

// The latest of `rangees` (places of `clubs`) that gives field k; -1 for none.
int derniere_qui_donne(const QList<Club> &clubs, const QList<int> &rangees, int k)
{
    for (qsizetype i = rangees.size() - 1; i >= 0; --i)
        if (!clubs.at(rangees.at(i)).valeurs[k].isEmpty())
            return rangees.at(i);
    return -1;
}

// For rows that disagree on the club (places of `clubs`): the rows that give
// his club. Each row, with the rows that surely go with it (rangees_du_meme_club), names a
// club once they give its committee and its number (which tell a club from
// every other), as recently as the older of the latest rows that give each;
// his club is the one named the latest. Without one named, it is the club
// of the latest of the rows that give the most of the three fields.
QList<int> rangees_du_club(const QList<Club> &clubs)
{
    if (clubs.size() <= CLUBS_COMPARES_MAX) {
        QList<int> siens;
        int quand = -1;
        for (int i = int(clubs.size()) - 1; i >= 0; --i) {
            QList<int> rangees = rangees_du_meme_club(clubs, i);
            const int comite = derniere_qui_donne(clubs, rangees, 0);
            const int numero = derniere_qui_donne(clubs, rangees, 1);
            if (comite >= 0 && numero >= 0 && std::min(comite, numero) > quand) {
                quand = std::min(comite, numero);
                siens = std::move(rangees);
            }
        }
        if (!siens.isEmpty())
            return siens;
    }
    int choisi = 0;
    int plus = -1;
    for (int i = int(clubs.size()) - 1; i >= 0; --i) {
        const int n = int(std::count_if(clubs.at(i).valeurs.cbegin(), clubs.at(i).valeurs.cend(),
                                        [](const QString &v) { return !v.isEmpty(); }));
        if (n > plus) {
            plus = n;
            choisi = i;
        }
    }
    return clubs.size() <= CLUBS_COMPARES_MAX ? rangees_du_meme_club(clubs, choisi) : QList<int>{choisi};
}

// What two lines' birth dates say of them: two persons (born different
// days), maybe one (one of them has none), or born the same day. A date is
// the day it names, whatever its form (jour_de_naissance); one that names no
// day, 00/00/0000 typed for an unknown date among them, is none.
enum class Naissances { Autres, Inconnues, Memes };
Naissances naissances(const lineAdherent &a, const lineAdherent &b)
{
    const QDate x = jour_de_naissance(a.valeur(champ_adherent::Naissance));
    const QDate y = jour_de_naissance(b.valeur(champ_adherent::Naissance));
    if (!x.isValid() || !y.isValid())
        return Naissances::Inconnues;
    return x == y ? Naissances::Memes : Naissances::Autres;
}

// Whether the names of two lines share a word (on base letters, blanks and
// dashes between words): a corrected spelling keeps some of the name.
bool noms_ont_un_mot_commun(const lineAdherent &a, const lineAdherent &b)
{
    const auto mots = [](const lineAdherent &ligne) {
        QString cle = cle_nom_de_joueur(ligne.valeur(champ_adherent::nom) + u' ' + ligne.valeur(champ_adherent::prenom));
        cle.replace(u'-', u' ');
        const QStringList liste = cle.split(u' ', Qt::SkipEmptyParts);
        return QSet<QString>(liste.cbegin(), liste.cend());
    };
    return mots(a).intersects(mots(b));
}

} // namespace

QString cle_joueur(QStringView licence, QStringView nom, QStringView prenom)
{
    QString cle = licence_deja_en_forme(licence) ? licence.toString() : licence_en_forme(licence.toString());
    if (cle.isEmpty())
        return QString();
    // On base letters, as searches compare names: a name an earlier version
    // stored with SS for ß, or without its accents, is the same name. The
    // name and first name as every screen shows them, joined by a blank, so
    // that a registration's one text of both is keyed alike.
    cle.append(QChar(0));
    ajoute_cle_recherche(cle, nom.trimmed());
    prenom = prenom.trimmed();
    // A placeholder stands for a first name nobody typed.
    if (!prenom.isEmpty() && ::nom_lisible(prenom))
        ajoute_cle_apres_blanc(cle, prenom);
    return cle;
}

QString cle_joueur(const lineAdherent &ligne)
{
    return cle_joueur(ligne.valeur(champ_adherent::Licence), ligne.valeur(champ_adherent::nom),
                      ligne.valeur(champ_adherent::prenom));
}

bool meme_joueur(const lineAdherent &a, const lineAdherent &b)
{
    const QString cle = cle_joueur(a);
    return !cle.isEmpty() && cle == cle_joueur(b);
}

JoueursApresImport joueurs_apres_import(const banque_adherents &avant, const banque_adherents &apres)
{
    // A key begins with its licence, up to U+0000.
    const auto licence_de = [](const QString &cle) { return QStringView(cle).first(cle.indexOf(QChar(0))); };
    // The players of each licence on either side, each counted once; the
    // line of each player before.
    QHash<QString, int> ligne_du_joueur;
    QHash<QStringView, QSet<QStringView>> joueurs_avant;
    QStringList cles_avant;
    cles_avant.reserve(avant.size());
    for (const lineAdherent &ligne : avant)
        cles_avant.append(cle_joueur(ligne));
    for (int i = 0; i < cles_avant.size(); ++i) {
        const QString &cle = cles_avant.at(i);
        if (cle.isEmpty())
            continue;
        ligne_du_joueur.insert(cle, i);
        joueurs_avant[licence_de(cle)].insert(cle);
    }
    QStringList cles_apres;
    cles_apres.reserve(apres.size());
    for (const lineAdherent &ligne : apres)
        cles_apres.append(cle_joueur(ligne));
    JoueursApresImport suite;
    suite.memes = QList<int>(apres.size(), -1);
    // The players of each licence after; the lines of those who are nobody
    // before, by licence.
    QHash<QStringView, QSet<QStringView>> joueurs_apres;
    QHash<QStringView, QList<int>> nouveaux;
    for (int j = 0; j < cles_apres.size(); ++j) {
        const QString &cle = cles_apres.at(j);
        if (cle.isEmpty())
            continue;
        joueurs_apres[licence_de(cle)].insert(cle);
        if (const auto meme = ligne_du_joueur.constFind(cle); meme != ligne_du_joueur.cend())
            suite.memes[j] = *meme;
        else
            nouveaux[licence_de(cle)].append(j);
    }
    // The players before whom no line after is, under a licence the bank
    // after holds: one line of each.
    const auto disparu = [&](int i) {
        const QString &cle = cles_avant.at(i);
        if (cle.isEmpty())
            return false;
        const auto apres_de_la_licence = joueurs_apres.constFind(licence_de(cle));
        return apres_de_la_licence != joueurs_apres.cend() && !apres_de_la_licence->contains(cle);
    };
    QHash<QStringView, QList<int>> disparus;
    for (int i = 0; i < cles_avant.size(); ++i)
        if (disparu(i) && ligne_du_joueur.value(cles_avant.at(i)) == i)
            disparus[licence_de(cles_avant.at(i))].append(i);
    // Each of them: the lines after under his licence that may be he. The one
    // of a licence that holds one player on each side is he. Of a licence
    // several hold, a new line is he only when both are born the same day,
    // their names share a word and neither may be anyone else of those;
    // otherwise the import cannot tell.
    for (int i = 0; i < cles_avant.size(); ++i) {
        if (!disparu(i))
            continue;
        const QString &cle = cles_avant.at(i);
        const QStringView licence = licence_de(cle);
        QList<int> peut_etre;
        for (const int j : nouveaux.value(licence))
            if (naissances(avant.at(i), apres.at(j)) != Naissances::Autres)
                peut_etre.append(j);
        if (peut_etre.isEmpty())
            continue;
        const auto seul_a_pouvoir_l_etre = [&](int j) {
            if (naissances(avant.at(i), apres.at(j)) != Naissances::Memes
                || !noms_ont_un_mot_commun(avant.at(i), apres.at(j)))
                return false;
            const QList<int> autres = disparus.value(licence);
            return std::none_of(autres.cbegin(), autres.cend(), [&](int d) {
                return cles_avant.at(d) != cle && naissances(avant.at(d), apres.at(j)) != Naissances::Autres;
            });
        };
        if (joueurs_avant.value(licence).size() == 1 && joueurs_apres.value(licence).size() == 1) {
            for (const int j : std::as_const(peut_etre))
                suite.memes[j] = ligne_du_joueur.value(cle);
        } else if (peut_etre.size() == 1 && seul_a_pouvoir_l_etre(peut_etre.first())) {
            suite.memes[peut_etre.first()] = ligne_du_joueur.value(cle);
        } else {
            suite.incertains.append(i);
        }
    }
    return suite;
}

namespace {

// A punctuation sign a name reads as a blank: any but the apostrophe and the
// dash, which join the words of a name.
bool signe_lu_blanc(QChar c) { return c.isPunct() && c != u'\'' && c != u'-'; }

} // namespace

QString cle_nom_de_joueur(QStringView nom)
{
    const QString cle = cle_recherche(nom.toString()).trimmed();
    if (std::none_of(cle.cbegin(), cle.cend(), signe_lu_blanc))
        return cle;
    QString blancs = cle;
    std::replace_if(blancs.begin(), blancs.end(), signe_lu_blanc, QChar(u' '));
    return cle_recherche(blancs).trimmed();
}

bool a_pour_nom_de_joueur(QStringView texte, const QString &cle)
{
    texte = texte.trimmed();
    if (texte.isEmpty() || cle.isEmpty())
        return texte.isEmpty() && cle.isEmpty();
    // An ASCII letter or digit is its own key, in capitals: most names
    // differ from their first letter on.
    const char16_t premier = texte.front().unicode();
    const char16_t capitale = premier >= u'a' && premier <= u'z' ? char16_t(premier - (u'a' - u'A')) : premier;
    if (((capitale >= u'A' && capitale <= u'Z') || (capitale >= u'0' && capitale <= u'9'))
        && capitale != cle.front().unicode())
        return false;
    // Printable ASCII without such a sign has the search key for its key.
    const bool simple = std::all_of(texte.begin(), texte.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x7f && (u == u'\'' || u == u'-' || !QChar::isPunct(u));
    });
    return simple ? a_pour_cle(texte, cle) : cle_nom_de_joueur(texte) == cle;
}

bool meme_nom_de_joueur(QStringView a, QStringView b)
{
    const QStringView x = a.trimmed();
    const QStringView y = b.trimmed();
    if (x == y)
        return true;
    // A text of marks or signs alone has no key, and names nobody.
    const QString cle = cle_nom_de_joueur(y);
    return !cle.isEmpty() && a_pour_nom_de_joueur(x, cle);
}

QList<int> origines(int nb_rangees, int nb_champs, const std::function<QString(int, int)> &valeur)
{
    QList<int> de(std::max(nb_champs, 0), nb_rangees - 1);
    for (int champ = 0; champ < nb_champs; ++champ) {
        for (int r = nb_rangees - 1; r >= 0; --r) {
            if (!valeur(r, champ).trimmed().isEmpty()) {
                de[champ] = r;
                break;
            }
        }
    }
    // Rows that agree fill each other field by field, as above: the line
    // names the one club they all give.
    const QList<Club> clubs = clubs_des_rangees(nb_rangees, nb_champs, valeur);
    if (tous_du_meme_club(clubs))
        return de;
    const QList<int> siens = rangees_du_club(clubs);
    for (int k = 0; k < NB_CHAMPS_DU_CLUB; ++k) {
        const int champ = CHAMPS_DU_CLUB[k];
        if (champ < nb_champs) {
            const int donne = derniere_qui_donne(clubs, siens, k);
            de[champ] = clubs.at(donne >= 0 ? donne : siens.last()).rangee;
        }
    }
    return de;
}

lineAdherent fusionne(const QList<lineAdherent> &lignes, const NomsDesClubs &clubs)
{
    if (lignes.isEmpty())
        return lineAdherent();
    int taille = 0;
    for (const lineAdherent &ligne : lignes)
        taille = std::max(taille, ligne.taille());
    const QList<int> de =
        origines(int(lignes.size()), taille, [&lignes](int r, int champ) { return lignes.at(r).valeur(champ); });
    lineAdherent une = lignes.last();
    une.etend(taille);
    for (int champ = 0; champ < taille; ++champ) {
        if (de.at(champ) == lignes.size() - 1)
            continue;
        const lineAdherent &source = lignes.at(de.at(champ));
        if (source.estEntier(champ))
            une.metEntier(champ, *source.entier(champ));
        else
            une.met(champ, source.valeur(champ));
    }
    if (const QString nom = clubs.nom_a_donner(une.valeur(champ_adherent::Nom_Club),
                                               une.valeur(champ_adherent::Num_comite),
                                               une.valeur(champ_adherent::Num_club));
        !nom.isEmpty())
        une.met(champ_adherent::Nom_Club, nom);
    return une;
}

QStringList fusionne_repetitions(banque_adherents &banque, qsizetype nb_rendues, const NomsDesClubs &clubs)
{
    const QList<QList<int>> joueurs = repetitions(banque, nb_rendues);
    if (joueurs.isEmpty())
        return {};
    QStringList qui;
    QList<int> remplacees;
    for (const QList<int> &siennes : joueurs) {
        QList<lineAdherent> lignes;
        lignes.reserve(siennes.size());
        for (const int i : siennes)
            lignes.append(banque.at(i));
        banque[siennes.last()] = fusionne(lignes, clubs);
        qui.append(designation(banque.at(siennes.last())));
        remplacees.append(siennes.first(siennes.size() - 1));
    }
    std::sort(remplacees.begin(), remplacees.end());
    banque_adherents gardees;
    gardees.reserve(banque.size() - remplacees.size());
    for (int i = 0, r = 0; i < banque.size(); ++i) {
        if (r < remplacees.size() && remplacees.at(r) == i) {
            ++r;
            continue;
        }
        gardees.append(std::move(banque[i]));
    }
    banque = std::move(gardees);
    return qui;
}

QString designation(const lineAdherent &ligne)
{
    const QString licence = ligne.valeur(champ_adherent::Licence).trimmed();
    QString nom = nom_sous_la_regle(cle_nom_prenom_nette(ligne));
    if (nom.size() > NOM_CITE_MAX)
        nom = nom.left(NOM_CITE_MAX - 1) + u'…';
    return (licence.isEmpty() ? QStringLiteral("sans licence") : QStringLiteral("licence %1").arg(licence))
        + (nom.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(nom));
}

QString cites(const QStringList &qui, int nb)
{
    if (qui.size() <= nb)
        return qui.join(QStringLiteral(", "));
    return qui.first(nb).join(QStringLiteral(", ")) + QStringLiteral(" et %1 autres").arg(qui.size() - nb);
}

QString note_lignes(const QString &modele, const QStringList &qui, int nb)
{
    return modele.arg(QString::number(qui.size()), cites(qui, nb));
}

QList<int> lignes_remplacees(const banque_adherents &banque, qsizetype nb_rendues)
{
    QList<int> remplacees;
    for (const QList<int> &siennes : repetitions(banque, nb_rendues))
        remplacees.append(siennes.first(siennes.size() - 1));
    std::sort(remplacees.begin(), remplacees.end());
    return remplacees;
}

QString refus(const banque_adherents &banque)
{
    // Names are refused where they are typed or brought in (the entry, the
    // grid, the import, the restore, the registrations): a stored player,
    // whatever his name, stays a player, and what a start leaves in the bank
    // can always be saved again.
    QStringList doubles;
    for (const int i : lignes_remplacees(banque))
        doubles.append(QStringLiteral("ligne %1 (%2)").arg(i + 1).arg(designation(banque.at(i))));
    if (doubles.isEmpty())
        return QString();
    return QStringLiteral("La banque locale n'est pas enregistrée. Un joueur (sa licence et son nom) n'a qu'une ligne : "
                          "%1 en répète une autre.")
        .arg(cites(doubles, UNE_LIGNE_NOMMEES));
}

void verifie(const banque_adherents &banque)
{
    if (const QString r = refus(banque); !r.isEmpty())
        throw CarreauError(r);
}

} // namespace un_joueur_une_ligne
