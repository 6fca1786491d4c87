#pragma once

#include "common/Paths.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>

class IndexNoms;
class RechercheJoueur;

// Who a name column of a registration line is: the name in its cell, and the
// licence, club, committee, club number and bank name of the player it names
// (champ_inscription). The one rule for every change of a registered name
// (the registration cell, the mêlée team edit, the games name change): the
// line holds the licence, club and bank name of the player it now names, or
// none.
namespace identite_inscrite {

struct Joueur
{
    QString nom, club, licence, cd, numclub, nom_banque;
    // Whether anything says who he is besides his name.
    bool identifie() const;
};

// Name column `x` (1 to 4) of `ligne`, and the same six fields written back.
Joueur joueur_de(const QStringList &ligne, int x);
void ecrit(QStringList &ligne, int x, const Joueur &j);

// Whether the text of a cell `nom` names the player known as `nom_joueur`:
// on their base letters (cle_recherche), the same name; his name followed by
// a blank and what tells him apart (« DUPONT JEAN 2 »); his name cut short,
// 20 characters at least kept (an earlier version cut a corrected cell to
// its width); or a slip of the keys (one letter in eight changed, missed,
// added or swapped with its neighbour, one at least). Any other name
// (« BLANC PAUL », « DUPONT JEANNE » for DUPONT JEAN) names another player.
bool nomme(QStringView nom, QStringView nom_joueur);

// The bank name of column `x` as it counts: while it goes with its cell
// (nomme), empty otherwise (a cell that another hand gave another player,
// by an earlier version, which kept the first one's bank name).
QString nom_banque_valable(const QStringList &ligne, int x);

// The player column `x` of `ligne` holds once `nom` is typed over its name:
// the same player (his licence, club and bank name kept) when `nom` still
// names him (nomme: his cell's name, or his bank name while it counts);
// else a player known by his name alone.
Joueur apres_nom_tape(const QStringList &ligne, int x, const QString &nom);

// What the banks hold, asked by the duplicate checks: the players under a
// licence, and the players of a name.
class JoueursDesBanques
{
public:
    virtual ~JoueursDesBanques() = default;
    // The players the banks hold under `licence` (cle_joueur of each).
    virtual QSet<QString> sous_licence(const QString &licence) = 0;
    // The players the banks hold whose name and first name are `nom` on
    // their base letters, each as `qui` names him.
    virtual QSet<QString> de_nom(const QString &nom) = 0;
};

// What tells a player apart from another of his name: his licence with his
// name (cle_joueur), or for a bank player without a licence his bank name on
// its base letters; empty for no licence and no name.
QString qui(const QString &licence, const QString &nom);

// The banks of the data folder: the local bank, the federal bank's licence
// lookup and its name index. A bank that cannot be read knows nobody here
// (its reader says so where it is read).
class BanquesDuDossier : public JoueursDesBanques
{
public:
    explicit BanquesDuDossier(RechercheJoueur &recherche, const Paths &paths = Paths::current());
    ~BanquesDuDossier() override;
    QSet<QString> sous_licence(const QString &licence) override;
    QSet<QString> de_nom(const QString &nom) override;

private:
    RechercheJoueur &m_recherche;
    std::unique_ptr<IndexNoms> m_federale;
};

} // namespace identite_inscrite
