/*
 * Supplies the registration grid's fixed column titles, widths and struck-out texts as static
 * lists built on first use, and turns a competition's definition map into a ConfigInscriptions.
 * The grid reads NB_COLONNES_NOM and colonnes to choose which of its columns 0 to 7 it shows.
 * numero_concours and modulo_cas derive small numbers from a folder name and a mêlée case code.
 */
#include "registrations/config_inscriptions.h"

#include "stores/definitions_concours.h"

#include <QDir>
#include <QRegularExpression>

const QStringList &list_titres_column_case_inscriptions()
{
    // Entry i titles grid column i, in the same order as the widths below.
    static const QStringList titres{"Rang", "Nom1", "Nom2", "Nom3", "Nom4", "T", QStringLiteral("€"), ""};
    return titres;
}

const QList<int> &list_nb_caracteres_column_case_inscriptions()
{
    // Widths in characters, one for each title above.
    static const QList<int> largeurs{5, 23, 23, 23, 23, 1, 1, 1};
    return largeurs;
}

const QStringList &list_text_radier()
{
    static const QStringList textes{"=====", QString(25, '='), QString(25, '='), QString(25, '='),
                                    QString(25, '='), "=", "="};
    return textes;
}

bool ConfigInscriptions::choisies() const { return composition.toUpper() == QStringLiteral("CHOISIES"); }
bool ConfigInscriptions::melee_tournante() const { return deroulement == definitions_concours::MELEES_TOURNANTES; }
bool ConfigInscriptions::jeu_de_cartes() const { return deroulement == QStringLiteral("Jeu de cartes"); }
bool ConfigInscriptions::marathon() const { return deroulement == QStringLiteral("Marathon"); }
bool ConfigInscriptions::triplettes() const { return formation.toUpper() == QStringLiteral("TRIPLETTES"); }

// The formation is compared in upper case, so "doublettes" also gives 2. Any formation not listed,
// "Tête à tête" among them, gives 1.
int ConfigInscriptions::NB_COLONNES_NOM() const
{
    if (melee() || ref_a_linscription == definitions_concours::UN_SEUL_NOM)
        return 1;
    const QString f = formation.toUpper();
    if (f == QStringLiteral("DOUBLETTES"))
        return 2;
    if (f == QStringLiteral("TRIPLETTES"))
        return 3;
    if (f == QStringLiteral("QUADRETTES"))
        return 4;
    return 1; // "Tête à tête"
}

// Doublettes give {0, 1, 2, 5, 6, 7}. A mêlée leaves out the names after the first and column 5.
QList<int> ConfigInscriptions::colonnes() const
{
    if (melee())
        return {0, 1, 6, 7};
    QList<int> c{0};
    for (int x = 1; x <= NB_COLONNES_NOM(); ++x)
        c.append(x);
    c << 5 << 6 << 7;
    return c;
}

ConfigInscriptions ConfigInscriptions::depuis_definitions(const QCborMap &d)
{
    using namespace definitions_concours;
    ConfigInscriptions c;
    c.composition = texte(d, cle::composition);
    c.deroulement = texte(d, cle::deroulement);
    c.formation = texte(d, cle::formation);
    c.tete_de_serie = texte(d, cle::tete_de_serie);
    c.ref_a_linscription = texte(d, cle::ref_a_linscription);
    c.equilibrage = texte(d, cle::equilibrage_melees);
    c.rappel_intitule_genre_concours = texte(d, cle::rappel_intitule_genre_concours);
    bool ok = false;
    // A text that is not a number, or a value of 0 or less, falls back to LETTRE_DEFAUT. For
    // example, "0" gives 12.
    const int dim = texte(d, QStringLiteral("dim_lettre_inscriptions")).toInt(&ok);
    c.DIM_LETTRE = ok && dim > 0 ? dim : style_inscriptions::LETTRE_DEFAUT;
    return c;
}

int numero_concours(const QString &path_concours)
{
    // The match is anchored on the folder's own name. "concours12_b" gives 12, and "mon_concours3"
    // gives 0.
    static const QRegularExpression re(QStringLiteral("^concours(\\d+)"));
    const auto m = re.match(QDir(path_concours).dirName());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

int modulo_cas(std::optional<int> cas)
{
    if (!cas)
        return 0;
    switch (*cas) {
    case 4:
    case 5:
        return 4;
    case 0:
    case 1:
        return 3;
    case 2:
    case 3:
        return 2;
    default:
        return 0;
    }
}
