#pragma once

#include "banks/caracteres_banque.h"
#include "banks/recherche_joueur.h"
#include "registrations/config_inscriptions.h"
#include "registrations/etat_inscriptions.h"

#include <QString>
#include <QStringList>

// What the registration window's QR code reader does with one scan: the code
// typed by the reader is data only, looked up in the banks' lookups (the name
// and first name of a member card, or else, when it begins with a digit, a
// federation licence number), and the player found is registered when his
// card or licence is of the current year or later.
namespace lecteur_qr {

// Longest code taken: a licence has 8 digits, a card holds a name and a
// first name as long as the bank takes them, with their blank. A longer one
// is refused unread.
constexpr int LONGUEUR_MAX = 2 * LONGUEUR_MAX_NOM + 1;

// The fields of a scanned line: the bank line without its rank.
namespace champ {
constexpr int nom = 0;
constexpr int prenom = 1;
constexpr int Naissance = 2;
constexpr int Sexe = 3;
constexpr int TouP = 4;
constexpr int Nom_Club = 5;
constexpr int Licence = 6;
constexpr int Num_comite = 7;
constexpr int Num_club = 8;
constexpr int Reprise = 9;
} // namespace champ

struct Scan
{
    enum Etat {
        Vide,     // nothing read
        Illisible, // too long or holding control characters: never looked up
        LicenceIllisible, // begins with a digit, names nobody and is no licence number
        Inconnu,  // found in no lookup
        Trouve,
    };
    Etat etat = Vide;
    QString code;             // the scanned text (`message_lecteur`): trimmed, or a card's key as found
    bool licence_federale = false; // the code is a licence number (`lecteur_utilise`)
    QStringList ligne;        // `ligne_inscription_lecteur`
    QString nom_affiche;      // the "Nom Prénom" shown
    // A member card whose name several players of the local bank bear: their
    // scanned lines, in bank order. Nobody is registered until the organizer
    // chooses one (choisit_homonyme).
    QList<QStringList> homonymes;
};

// The scan of the buffer's text, line breaks removed. A card's name and first
// name are looked up as read (a first name may end with a blank), then
// trimmed, the letters' case not compared, then in capitals, then on their
// base letters when one name alone has them; the code then becomes the key as
// the lookup holds it. A name that begins with a digit is found so too: only
// a code that names nobody is read as a licence number, trimmed, or refused
// as one.
Scan analyse(const QString &texte, RechercheJoueur &recherche, const QString &equilibrage);

// The namesake `k` of the scan chosen by the organizer: his line becomes the
// scanned one (his licence is registered), the choice is over.
void choisit_homonyme(Scan &scan, int k, const QString &equilibrage);
// What tells a namesake apart, shown for the choice: name, birth date,
// licence and club.
QString description_homonyme(const QStringList &ligne);

// The text shown in the table for a code that registers nobody: control
// characters made visible as blanks, cut to the cell's 25 characters.
QString code_montre(const QString &code);
// "Code inconnu", "Code illisible" or "Licence illisible", shown in the club cell.
QString message_refus(Scan::Etat etat);

// The card or licence year allows a registration without the organizer's
// exception: a whole number not before the current year. An empty or
// non-numeric year needs the exception.
bool annee_acceptee(const QString &annee, int annee_courante);

// The type colour of a scanned player: in a mêlée under "FÉMININ / MASCULIN"
// "red" for a woman; "grey30" otherwise.
QString couleur(const Scan &scan, const ConfigInscriptions &config);

// What the registration takes of the scan.
SourceNom source(const Scan &scan, const ConfigInscriptions &config);

} // namespace lecteur_qr
