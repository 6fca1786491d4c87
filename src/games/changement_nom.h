#pragma once

#include "common/datac.h"
#include "registrations/identite_inscrite.h"

#include <QCborMap>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class IndexNoms;

// The rules of the name change after the draw: the team a chosen name belongs
// to, the candidates offered from a bank's name index, the competition's
// dictionary of the players picked from a bank, and what a pick writes into
// the team's registration line.
namespace changement_nom {

// The reference banks of the menu.
inline const QString LOCALE = QStringLiteral("locale");
inline const QString FEDERALE = QStringLiteral("federale");
inline const QString AUCUNE = QStringLiteral("aucune");

// The dictionary file of the competition folder.
inline const QString FICHIER_DICO = QStringLiteral("dico_nom__licence_club_numcomite_numclub.pickle");

// The candidates table shows this many rows at once and scrolls through the
// others; the lookup keeps at most NB_CANDIDATS_MAX of them.
constexpr int NB_CANDIDATS = 7;
constexpr int NB_CANDIDATS_MAX = 500;
constexpr int NB_CHAMPS_CANDIDAT = 9;

// The team of a game line that holds the chosen name: its number, its names
// (the names field cut at the commas, each trimmed) and the chosen name's
// place among them. Side A is looked at first.
struct equipe
{
    QString numEq;
    QStringList noms;
    int position = 0;
};
std::optional<equipe> trouve_equipe(const datac &g, const QString &nom_choisi);

// The name typed, as the input field keeps it: under the bank's character
// rule (invisible characters out, a tab or a line break a blank, accents
// composed), in capitals one character for one, trimmed on the left.
QString normalise_saisie(const QString &texte);

// Whether the name index may hold a name beginning with `c`: A-Z, 0-9 and
// the accented capitals of the index.
bool initiale_acceptee(QChar c);

// The candidates for the typed text T (trimmed) from the index of the
// reference bank (`index` null for none): none without a bank; otherwise the
// index's records beginning with T, in file order, at most NB_CANDIDATS_MAX, each
// of NB_CHAMPS_CANDIDAT fields (name, birth date, sex, role, club, licence,
// committee, club number, card year). With a bank and no record (or an
// initial the index does not hold) the one candidate is T with " ? " as its
// club.
QList<QStringList> candidats(IndexNoms *index, const QString &texte);

// The competition's dictionary: name → [licence, name, club, committee, club
// number]; empty when the file is missing. CarreauError when unreadable.
QCborMap lecture_dico(const QString &path_concours);

// A pick of `nom` is refused when the dictionary is not empty and holds it.
bool nom_refuse(const QCborMap &dico, const QString &nom);

// What a name typed without a pick is asked against: the banks and the
// reference bank of the menu (identite_inscrite::apres_nom_tape).
using Banques = identite_inscrite::BanquesDuNom;

// The lone candidate offered when the index holds nothing for the text.
bool sans_fiche(const QStringList &candidat);

// Player k (0 to 3) of `inscription` (39 texts) takes the candidate: its
// name, club, licence, committee and club numbers, and its name as the bank
// it came from holds it; rang takes `numEq`. The lone candidate without a
// record counts as a name typed (below): " ? " is no club to register.
void applique_candidat(QStringList &inscription, int k, const QStringList &candidat, const QString &numEq,
                       const Banques &banques = {});

// Player k's name typed without a pick: the name is set, with the club,
// licence, committee and club numbers and bank name of the player it now
// names (identite_inscrite::apres_nom_tape: his own under his name corrected,
// the one bank player of that name), or none.
void applique_nom_saisi(QStringList &inscription, int k, const QString &nom, const Banques &banques = {});

// The dictionary once the change is validated: when it is not empty, each
// picked candidate (with a record) is added (name → [licence, name, club, committee, club
// number]) and each name it replaced removed; an empty dictionary stays so.
QCborMap dico_apres_validation(const QCborMap &dico, const QList<QStringList> &choisis, const QStringList &remplaces);

// Whether `candidat`, picked for player k of `inscription` (39 texts), bears
// his name but is another player (another licence or bank name: the wrong
// one of two namesakes was registered), so that the pick changes the line.
bool autre_joueur_du_meme_nom(const QStringList &inscription, int k, const QStringList &candidat);

// What " VALIDER " writes for team `numEq`: the registration line read at
// opening with, for each player k whose APRÈS name differs from his AVANT
// name, or whose pick is another player of his name
// (autre_joueur_du_meme_nom), the candidate picked for him (`choix`[k], when
// its name is the APRÈS name) or else the name as typed; the candidates kept
// and the names they replace, for the dictionary.
struct validation
{
    QStringList inscription;
    QList<QStringList> choisis;
    QStringList remplaces;
};
validation valide(const QStringList &inscription_lue, const QString &numEq, const QStringList &avant,
                  const QStringList &apres, const QList<QStringList> &choix, const Banques &banques = {});

// The refusal of the players `joueurs` (players 1 to n, as the name change
// gives them) for team `numEq`, the registrations' message
// (deja_inscrit::message): two of its players bearing the same name, or a
// player the team did not hold already (identite_inscrite::meme_joueur: a
// player moved from one of its places to another is free; the same letters
// under another licence or bank name are another player) registered on the
// line of another team, struck-out lines skipped, as the registration tells
// players apart (deja_inscrit::ailleurs, with `banques`): a licence he shares
// with another player refuses him only with his name or bank name. A
// namesake's refusal says to type the name that tells him apart and
// " VALIDER ", which stores it without licence or club. None when the
// players are free.
std::optional<QString> nom_deja_inscrit(const QList<QStringList> &inscriptions, const QString &numEq,
                                        const QList<identite_inscrite::Joueur> &joueurs,
                                        identite_inscrite::JoueursDesBanques *banques = nullptr);

// The registration dictionaries once team `numEq`'s names `avant` became
// `apres`: dico_joueurs loses each replaced name and holds each new one (its
// bank record from `fiches` when it was picked, else the record of a typed
// name), and a name kept takes the record of another player of it picked;
// dico_Eq_tousjoueurs holds the team's new names.
void dicos_apres_changement(QCborMap &dico_joueurs, QCborMap &dico_Eq, const QString &numEq, const QStringList &avant,
                            const QStringList &apres, const QMap<QString, QStringList> &fiches);

} // namespace changement_nom
