#include "banks/un_joueur_une_ligne.h"

#include "banks/caracteres_banque.h"
#include "banks/cle_recherche.h"
#include "banks/forme_licence.h"
#include "common/Erreur.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace un_joueur_une_ligne {

namespace {

// How many lines a refusal names.
constexpr int UNE_LIGNE_NOMMEES = 10;
// The longest name a designation quotes whole.
constexpr int NOM_CITE_MAX = 40;
// The fields that name one club together.
constexpr int CHAMPS_DU_CLUB[] = {champ_adherent::Num_comite, champ_adherent::Num_club, champ_adherent::Nom_Club};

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

bool meme_nom_de_joueur(QStringView a, QStringView b)
{
    const QStringView x = a.trimmed();
    const QStringView y = b.trimmed();
    if (x == y)
        return true;
    // A text of marks or signs alone has no key, and names nobody.
    const QString cle = cle_recherche(y.toString()).trimmed();
    return !cle.isEmpty() && a_pour_cle(x, cle);
}

QList<int> origines(int nb_rangees, int nb_champs, const std::function<bool(int, int)> &remplie)
{
    QList<int> de(std::max(nb_champs, 0), nb_rangees - 1);
    for (int champ = 0; champ < nb_champs; ++champ) {
        for (int r = nb_rangees - 1; r >= 0; --r) {
            if (remplie(r, champ)) {
                de[champ] = r;
                break;
            }
        }
    }
    int club = nb_rangees - 1;
    int plus = -1;
    for (int r = nb_rangees - 1; r >= 0; --r) {
        int n = 0;
        for (const int champ : CHAMPS_DU_CLUB)
            n += champ < nb_champs && remplie(r, champ);
        if (n > plus) {
            plus = n;
            club = r;
        }
    }
    for (const int champ : CHAMPS_DU_CLUB)
        if (champ < nb_champs)
            de[champ] = club;
    return de;
}

lineAdherent fusionne(const QList<lineAdherent> &lignes)
{
    if (lignes.isEmpty())
        return lineAdherent();
    int taille = 0;
    for (const lineAdherent &ligne : lignes)
        taille = std::max(taille, ligne.taille());
    const QList<int> de = origines(int(lignes.size()), taille, [&lignes](int r, int champ) {
        return !lignes.at(r).valeur(champ).trimmed().isEmpty();
    });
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
    return une;
}

QStringList fusionne_repetitions(banque_adherents &banque, qsizetype nb_rendues)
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
        banque[siennes.last()] = fusionne(lignes);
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
