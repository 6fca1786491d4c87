/*
 * Builds the French sentences that say why a value typed in a bank grid cell was refused and what
 * to do with a cell a click leaves closed. raison_refus_cellule picks the sentence by column. For
 * the name and first-name columns it asks refus_nom_trop_long first, so a name that is too long
 * gets the length sentence and any other refused name gets the "cannot stay empty" one.
 */
#include "banks/refus_cellule.h"

#include "banks/caracteres_banque.h"
#include "banks/lineAdherent.h"
#include "banks/numero_club.h"

#include <QDate>

QString refus_nom_trop_long(QStringView tapee, const QString &quoi)
{
    // A longer name would make a member card that reads nothing.
    const QString valeur = texte_pour_banque(tapee).trimmed();
    // The length is counted on the text as texte_pour_banque gives it, then trimmed, so the count
    // is that of the stored value: "  Dupont " counts 6.
    const qsizetype longueur = valeur.size();
    // Empty both for a short name and for one nom_lisible refuses. The caller then says the name
    // cannot stay empty, so a long run of symbols is never reported as too long.
    if (longueur <= LONGUEUR_MAX_NOM || !nom_lisible(valeur))
        return {};
    return quoi
        + QStringLiteral(" est trop long : %1 caractères, pour %2 au plus (sa carte de membre le porte entier) ; "
                         "raccourcissez-le")
              .arg(longueur)
              .arg(LONGUEUR_MAX_NOM);
}

QString raison_refus_cellule(int colonne, bool correction, const QString &tapee)
{
    using namespace champ_adherent;
    switch (colonne) {
    case nom:
    case prenom: {
        const QString quoi = colonne == nom ? QStringLiteral("Le nom") : QStringLiteral("Le prénom");
        // The Escape key does different things in the two places: in the edit field over a cell it
        // keeps the old value, and in the new-player entry it drops the player.
        const QString echap = correction ? QStringLiteral("garder l'ancien") : QStringLiteral("abandonner ce joueur");
        if (const QString refus = refus_nom_trop_long(tapee, quoi); !refus.isEmpty())
            return refus + QStringLiteral(", ou Échap pour %1.").arg(echap);
        // Blanks, accents alone or symbols name nobody.
        return quoi
            + QStringLiteral(" ne peut pas rester vide : il porte au moins une lettre ou un chiffre, en %1 caractères au "
                             "plus ; tapez-le, ou Échap pour %2.")
                  .arg(LONGUEUR_MAX_NOM)
                  .arg(echap);
    }
    case Naissance:
        // A day of the calendar, said with an example of one.
        return correction ? QStringLiteral("La date de naissance est un jour du calendrier, tapé JJMMAAAA, JJ/MM/AAAA ou "
                                           "JJ-MM-AAAA (par exemple 25121960) ; Échap garde l'ancienne.")
                          : QStringLiteral("La date de naissance est un jour du calendrier, tapé JJMMAAAA, JJ/MM/AAAA ou "
                                           "JJ-MM-AAAA (par exemple 25121960), ou reste vide.");
    case Sexe:
        return QStringLiteral("Le sexe se tape M ou F.");
    case TouP:
        return QStringLiteral("T/P se tape T (tireur), P (pointeur), ou reste vide.");
    case Nom_Club:
        return QStringLiteral("Le nom du club ne peut pas rester vide.");
    case Licence:
        return message_licence() + QStringLiteral(", ou reste vide.");
    case Num_comite:
        return message_numero_comite() + QStringLiteral(", ou reste vide.");
    case Num_club:
        return message_numero_club() + QStringLiteral(", ou reste vide.");
    case Reprise:
        // The example is the current year, so the hint follows the calendar.
        return QStringLiteral("L'année de la carte se tape en 4 chiffres, par exemple %1, ou reste vide.")
            .arg(QDate::currentDate().year());
    // Columns without a rule get empty text, which callers take as nothing refused.
    default:
        return QString();
    }
}

QString indication_case_fermee(bool rangee_saisie)
{
    if (rangee_saisie)
        return QStringLiteral("Cette case se tape à son tour :\ncliquez dans la case de saisie bleue et tapez, "
                              "Return après chaque case.");
    return QStringLiteral("Une case vide ne s'ouvre pas d'un clic. Pour la remplir :\n« Sauvegarde EXCEL CR », "
                          "complétez le classeur, puis « Récup Données » > « DEPUIS MA BANQUE LOCALE EXCEL ».");
}
