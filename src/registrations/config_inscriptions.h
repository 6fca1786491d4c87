#pragma once

#include <QCborMap>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the registration window takes from the definition of its competition,
// and the constants of its grid and style.

namespace style_inscriptions {
inline const QString COUL_FOND_ECRAN = QStringLiteral("grey75");
inline const QString COUL_LETTRE = QStringLiteral("grey30");
inline const QString COUL_CASE_INS = QStringLiteral("ivory");
inline const QString BG_WN = QStringLiteral("lightblue");
inline const QString COUL_CASE_RANG = QStringLiteral("lightblue");
inline const QString COUL_WModif = QStringLiteral("orange");
inline const QString FG_VERROU = QStringLiteral("grey65");
inline const QString FG_LOGO = QStringLiteral("yellow");
inline const QString FG_CASE_MENU = QStringLiteral("grey20");
inline const QString BG_CASE_SOUS_MENU = QStringLiteral("ivory");
inline const QString ACTIVE_BG = QStringLiteral("grey35");
inline const QString ACTIVE_FG = QStringLiteral("ivory");
inline const QString FG_CHOIX_EQUILIBRAGE = QStringLiteral("grey25");
constexpr int NBL = 10;            // grid rows that show lines
constexpr int WIDTH_JOUEUR = 39;   // fields of a registration line
constexpr int MARGE_BARRE_TACHE = 30;
constexpr int LETTRE_DEFAUT = 12;
constexpr int LARGEUR_NOM = 23;    // characters of a name cell
} // namespace style_inscriptions

// The grid's columns 0 to 7: rank, four names, seeded mark, paid mark, scroll bar.
const QStringList &list_titres_column_case_inscriptions();
const QList<int> &list_nb_caracteres_column_case_inscriptions();
// What a struck-out line shows in columns 0 to 6.
const QStringList &list_text_radier();

struct ConfigInscriptions
{
    QString composition{};
    QString deroulement{};
    QString formation{};
    QString tete_de_serie{}; // "oui" or "non"
    QString ref_a_linscription{};
    QString equilibrage{};
    QString rappel_intitule_genre_concours{};
    int DIM_LETTRE = style_inscriptions::LETTRE_DEFAUT;

    bool choisies() const;        // composition "Choisies"
    bool melee() const { return !choisies(); }
    bool melee_tournante() const; // deroulement "Mêlées tournantes"
    bool jeu_de_cartes() const;   // deroulement "Jeu de cartes"
    bool marathon() const;        // deroulement "Marathon"
    bool triplettes() const;      // formation "Triplettes"

    // Names per line: 1 for a mêlée, "Tête à tête" or "Un seul Nom"; else 2 to 4.
    int NB_COLONNES_NOM() const;
    // The grid columns shown (list_index_column_case_inscriptions).
    QList<int> colonnes() const;
    // Count above which SUITE of chosen teams may be used; none for mêlées.
    int nb_inscriptions_mini() const { return choisies() ? 5 : 10000; }

    static ConfigInscriptions depuis_definitions(const QCborMap &definitions);
};

// The competition number: the digits after "concours" in the folder's name
// (slot 12 gives 12); 0 when there are none.
int numero_concours(const QString &path_concours);

// Names per late team of a simple-mêlée case code (4, 5: 4; 0, 1: 3; 2, 3: 2); 0 without one.
int modulo_cas(std::optional<int> cas);
