#include "banks/refus_cellule.h"

#include "banks/lineAdherent.h"
#include "banks/numero_club.h"

QString raison_refus_cellule(int colonne, bool correction)
{
    using namespace champ_adherent;
    switch (colonne) {
    case nom:
        return correction
                   ? QStringLiteral("Le nom ne peut pas rester vide : tapez-le, ou Échap pour garder l'ancien.")
                   : QStringLiteral("Le nom ne peut pas rester vide : tapez-le, ou Échap pour abandonner ce joueur.");
    case prenom:
        return correction
                   ? QStringLiteral("Le prénom ne peut pas rester vide : tapez-le, ou Échap pour garder l'ancien.")
                   : QStringLiteral("Le prénom ne peut pas rester vide : tapez-le, ou Échap pour abandonner ce joueur.");
    case Naissance:
        return correction
                   ? QStringLiteral("La date de naissance se tape JJMMAAAA, JJ/MM/AAAA ou JJ-MM-AAAA ; Échap garde "
                                    "l'ancienne.")
                   : QStringLiteral("La date de naissance se tape JJMMAAAA, JJ/MM/AAAA ou JJ-MM-AAAA, ou reste vide.");
    case Sexe:
        return QStringLiteral("Le sexe se tape M ou F.");
    case TouP:
        return QStringLiteral("T/P se tape T (tireur), P (pointeur), ou reste vide.");
    case Nom_Club:
        return QStringLiteral("Le nom du club ne peut pas rester vide.");
    case Num_club:
        return message_numero_club() + QStringLiteral(", ou reste vide.");
    case Reprise:
        return QStringLiteral("L'année de la carte se tape en 4 chiffres, par exemple 2025, ou reste vide.");
    default:
        return QString();
    }
}
