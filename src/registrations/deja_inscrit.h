#pragma once

#include "registrations/identite_inscrite.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

// Whether a player entering a registration line is registered already, as
// the registration tells players apart, one rule for every way in (the
// registration's entry box and cells, the mêlée team edit, the games name
// change): the player himself first, by his licence with his bank name, or
// by his bank name for a bank player without a licence; then his name.
namespace deja_inscrit {

// Name column `x` of a registration line, as the check reads it.
struct Inscrit
{
    const QStringList &ligne;
    int x;
    QStringView nom() const; // without its type prefix
    QString licence() const; // in the bank's one form
    QString nom_banque() const; // while it goes with its cell
};

// Where a registered name stands: the line's index and its name column (1 to
// 4), and whether it is a namesake of the player looked for.
struct Place
{
    int index;
    int colonne;
    bool homonyme = false;
};

// Whether a registered name is the player looked for: nothing when it is
// not, else whether it is a namesake.
using Test = std::function<std::optional<bool>(const Inscrit &)>;
// The registered names a check goes through, in its order (struck-out
// lines and the edited cell skipped): the first that `test` finds.
using Parcours = std::function<std::optional<Place>(const Test &)>;

// Where the player entering under `nom` (a type prefix ignored, under the
// bank's character rule), with `licence` and `nom_banque` (the name a bank
// holds him under, when he comes from one), stands among `inscrits`. A
// line's bank name counts while it goes with its cell
// (identite_inscrite::nom_banque_valable). A line whose bank name counts is
// the bank player of its licence and bank name
// (un_joueur_une_ligne::cle_joueur); any other line holding his licence is
// he, unless the banks hold two players under it, when its cell must show
// him (identite_inscrite::cellule_montre_a_une_faute_pres): a licence two
// players share refuses neither by itself. A bank player without a licence
// is his bank name. Then his name: a name one with a registered one
// (un_joueur_une_ligne::meme_nom_de_joueur, the comparison a name typed over
// a registered one is kept by) is that player, unless the banks and the two lines know two
// players of that name: a namesake (`homonyme`), refused too, as the
// competition knows its players by name. `banques` may be null: no licence
// is then known as shared, and no two players of a name. Nothing when the
// player is free.
std::optional<Place> cherche(const Parcours &inscrits, identite_inscrite::JoueursDesBanques *banques,
                             const QString &nom, const QString &licence, const QString &nom_banque);

// The same for `joueur` among the filled name columns of `lignes` but line
// `sauf`, struck-out lines skipped, from the last line to the first.
std::optional<Place> ailleurs(const QList<QStringList> &lignes, int sauf, const identite_inscrite::Joueur &joueur,
                              identite_inscrite::JoueursDesBanques *banques);

// What the way in a namesake is refused in does with the name typed to tell
// him apart: the key or button that stores it, and whether his licence and
// club come with it (the registration's: Entrée, they do).
struct Conseil
{
    QString valide_par = QStringLiteral("Entrée");
    bool garde_sa_fiche = true;
};

// What the refusal of the player entering says, the one text of every way
// in, `p` being on `ligne`, shown as rank `numero`: « Déjà inscrit Rang r
// colonne Nomc »; for a namesake, who is registered (with his licence when he
// has one) and how to register the other one, `nom` (his name as he came in,
// a type prefix ignored: a bank's own spelling for a pick or a scan, which
// may differ from the registered one's by a sign, « ST. JEAN LUC » beside
// « ST JEAN LUC »; `licence`, when he has one; `de_la_banque` when a bank
// knows him, his club then coming with him) under a name that tells him
// apart: his own name followed by it, which is what keeps them where the way
// in keeps them. `lecteur_en_marche`: the refused player came from the
// reader, which takes the keys: the message says to stop it before typing.
// `conseil`: how the way in stores that name.
QString message(const QStringList &ligne, int numero, const Place &p, const QString &nom, const QString &licence = {},
                bool de_la_banque = false, bool lecteur_en_marche = false, const Conseil &conseil = {});

// The same for `joueur` found at `p` by `ailleurs` among `lignes`, the rank
// being the line's own.
QString message_ailleurs(const QList<QStringList> &lignes, const Place &p, const identite_inscrite::Joueur &joueur,
                         const Conseil &conseil = {});

} // namespace deja_inscrit
