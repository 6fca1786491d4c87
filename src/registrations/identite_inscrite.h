#pragma once

#include "common/Paths.h"

#include <QHash>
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
    QString nom{}, club{}, licence{}, cd{}, numclub{}, nom_banque{};
    // Whether anything says who he is besides his name.
    bool identifie() const;
};

// Name column `x` (1 to 4) of `ligne`, and the same six fields written back.
Joueur joueur_de(const QStringList &ligne, int x);
void ecrit(QStringList &ligne, int x, const Joueur &j);

// Whether a stored cell still shows the player known as `nom_joueur`, as
// this program writes him: the same name on base letters (cle_recherche),
// punctuation but the apostrophe and the dash counting as a blank
// (« DUPONT JEAN. »), his name followed by a blank and what tells him apart
// from a namesake (« DUPONT JEAN 2 », « DUPONT JEAN LYON »), or exactly what
// the width of a cell (style_inscriptions::LARGEUR_NOM characters, a type
// prefix included) left of his name when an earlier version cut it. Any
// other name (« DUPONT JEANNE », « DUPONT JAEN », « DUPONT J ») is another one.
bool cellule_montre(QStringView cellule, QStringView nom_joueur);

// The same, or the cell corrected by hand with a slip of the keys (one
// letter in eight changed, missed, added or swapped, one at least), as an
// earlier version left it with his licence: what tells, on a stored line of
// a licence two players share, which of them it is.
bool cellule_montre_a_une_faute_pres(QStringView cellule, QStringView nom_joueur);

// Whether a name typed over a player's still is his: the same name on base
// letters but for punctuation (as above), his name followed by the number
// this program tells namesakes apart with (« DUPONT JEAN 2 »), or exactly
// what the width of a cell left of his name. A letter changed, added or
// missed, another first name after his, or a shorter name (his father's, in
// no bank), names someone else.
bool reste_son_nom(QStringView tape, QStringView nom_joueur);

// The bank name of column `x` as it counts: while its cell still shows it
// (cellule_montre), empty otherwise (a cell that another hand gave another
// player, by an earlier version, which kept the first one's bank name).
QString nom_banque_valable(const QStringList &ligne, int x);
QString nom_banque_valable(const Joueur &j);

// Whether `a` and `b` are one player of a registration line: the same name
// (un_joueur_une_ligne::meme_nom_de_joueur), the same licence and the same
// bank name as it counts, or neither. The same letters under another
// licence or bank name are another player.
bool meme_joueur(const Joueur &a, const Joueur &b);

class JoueursDesBanques;

// What a name typed over a registered one is asked against: the banks (none
// asked when null) and the reference bank chosen ("aucune": none).
struct BanquesDuNom
{
    JoueursDesBanques *joueurs = nullptr;
    QString reference;
};

// The player column `x` of `ligne` holds once `nom` is typed over its name,
// whatever way it is typed (the registration cell, the mêlée team edit, the
// games name change):
// - the line's player when `nom` is his name on base letters, a stray dot or
//   comma counting as a blank;
// - else, when the banks hold players of that name: the one player they hold
//   under it, with his licence, club and bank name as a pick gives them (a
//   player known by his name alone when the reference bank is "aucune"); a
//   player known by his name alone when they hold two (the organizer picks
//   the one he means, or is told how to tell them apart);
// - else the line's player when `nom` is still his name (reste_son_nom);
// - else a player known by his name alone.
Joueur apres_nom_tape(const QStringList &ligne, int x, const QString &nom, const BanquesDuNom &banques);

// What the banks hold, asked by the duplicate checks and the name changes:
// the players under a licence, and the players of a name.
class JoueursDesBanques
{
public:
    virtual ~JoueursDesBanques() = default;
    // The players the banks hold under `licence` (cle_joueur of each).
    virtual QSet<QString> sous_licence(const QString &licence) = 0;
    // The players the banks hold whose name and first name are `nom` (a
    // type prefix ignored) on their base letters, or when none are, those
    // whose are `nom` as the registrations compare names
    // (un_joueur_une_ligne::meme_nom_de_joueur: a stray dot, comma or
    // semicolon, typed or stored, reading as a blank); each under
    // cle_distinctive, with what a pick of him writes on a line (his name
    // there is his bank name).
    virtual QHash<QString, Joueur> de_nom(const QString &nom) = 0;
};

// What tells a player apart from another of his name: his licence with his
// name (cle_joueur), or for a bank player without a licence his bank name,
// the name read as names are compared (un_joueur_une_ligne::cle_nom_de_joueur);
// empty for no licence and no name.
QString cle_distinctive(const QString &licence, const QString &nom);

// The banks of the data folder: the local bank, the federal bank's licence
// lookup and its name index (the window's own copy when it holds one, so
// that the index is in memory once). A bank that cannot be read knows nobody
// here (its reader says so where it is read).
class BanquesDuDossier : public JoueursDesBanques
{
public:
    explicit BanquesDuDossier(RechercheJoueur &recherche, const Paths &paths = Paths::current());
    BanquesDuDossier(RechercheJoueur &recherche, std::shared_ptr<IndexNoms> federale);
    ~BanquesDuDossier() override;
    QSet<QString> sous_licence(const QString &licence) override;
    QHash<QString, Joueur> de_nom(const QString &nom) override;

private:
    RechercheJoueur &m_recherche;
    std::shared_ptr<IndexNoms> m_federale;
};

} // namespace identite_inscrite
