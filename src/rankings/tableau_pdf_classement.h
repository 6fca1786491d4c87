#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class SurfaceDessin;

// The landscape A4 table shared by the ranking printouts: titles on the
// first page, a page number on every page, columns under group titles, rows
// in alternate black and blue, dark blue rules. Each printout gives its own
// measures; positions are in points from the bottom-left corner.
namespace tableau_pdf_classement {

struct Texte
{
    QString texte;
    QString police;
    double taille = 12;
    double x = 0;
    double y = 0;
    bool centre = false; // centred on x, else starting at x
    double fin = 0;      // starting at x, it ends before this x (narrowed, then cut); 0: the page's margin
};

inline constexpr double LARGEUR_A4 = 29.7 * 72.0 / 2.54; // landscape, in points
inline constexpr double HAUTEUR_A4 = 21.0 * 72.0 / 2.54;

struct Colonne
{
    QString titre;
    double largeur = 0;
    QString police_titre = QStringLiteral("Helvetica");
    double taille_titre = 10;
    QString police_valeur = QStringLiteral("Helvetica");
    double taille_valeur = 12;
    bool a_gauche = false; // values start 3.5 points right of the left edge
};

// A column `largeur_cm` wide, its title and its values in Helvetica or
// Helvetica-Bold.
Colonne colonne_cm(const QString &titre, double largeur_cm, bool titre_gras, bool valeur_grasse);

struct Groupe
{
    QString titre;
    double centre = 0;  // x of the title's centre
    double largeur = 0; // width of the columns under it; 0: not bounded
};

struct MiseEnPage
{
    QList<Texte> titres; // first page only
    QString police_page = QStringLiteral("Helvetica");
    double taille_page = 12;
    double x_page = 0; // left end of "page / pages"
    double y_page = 0;

    QList<Colonne> colonnes;
    double gauche = 0; // left edge of the first column

    QList<Groupe> groupes; // first page only
    QString police_groupe = QStringLiteral("Helvetica-Bold");
    double taille_groupe = 12;
    double groupes_au_dessus = 20; // group titles' baseline above the table's top
    double titres_au_dessus = 3;   // column titles' baseline above the table's top

    int lignes_premiere = 23;
    int lignes_suivantes = 29;
    bool complete_derniere_page = true; // blank rows fill the last page when there are several

    double haut_premiere = 0; // y of the table's top on the first page
    double haut_suivantes = 0;
    double pas = 16;         // rows apart
    double premiere_base = 14; // baseline of the first row below the top

    bool filet_haut_chaque_page = true; // the rule along the top, else on the first page only
    // Columns whose edges and top are drawn again in a thick rule (the cumulated pair).
    int epais_premiere = -1;
    int epais_derniere = -1;
    double epaisseur_epaisse = 2.2;

    double droite() const;
};

// The pages needed for `nb_lignes` rows: one for up to lignes_premiere rows,
// then one more for every lignes_suivantes rows or part of them.
int nb_pages(const MiseEnPage &m, int nb_lignes);

// Scales the columns down, and moves the table, so that it ends 0.5 cm from
// the page's right edge at most and starts 0.5 cm from the left at least.
void ajuste_a_la_page(MiseEnPage &m, double largeur_page);

// Draws every page; each row holds one text per column.
void dessine(SurfaceDessin &pdf, const MiseEnPage &m, const QList<QStringList> &lignes);

// Writes the document to `path` (its folder made when missing): landscape A4,
// all pages, then the file put in place. CarreauError when it cannot be
// written; an older file of that name is then left as it was.
void ecrit(const QString &path, const MiseEnPage &m, const QList<QStringList> &lignes);

// The first page's titles, the page number and the table's tops of the
// rankings printed 23 rows on the first page and 29 on the others: the club's
// name, `ligne_concours`, "Résultats jusqu'au tour <tours> inclus".
void entete_23_29(MiseEnPage &m, const QString &ligne_concours, int tours);

// A ranking printout: its rows and its layout, written to `path`.
class DocumentClassement
{
public:
    const QList<QStringList> &lignes() const { return m_lignes; }
    const MiseEnPage &mise_en_page() const { return m_page; }
    int nb_pages() const { return tableau_pdf_classement::nb_pages(m_page, int(m_lignes.size())); }

    // Writes the whole document and returns true. CarreauError when it
    // cannot be written; an older file of that name is then left as it was.
    bool commandement() const
    {
        ecrit(m_path, m_page, m_lignes);
        return true;
    }

protected:
    explicit DocumentClassement(QString path) : m_path(std::move(path)) {}

    QString m_path;
    QList<QStringList> m_lignes;
    MiseEnPage m_page;
};

// The competition number in the name of its folder (the digits after
// "concours"); 0 when there are none.
int numero_concours(const QString &path_concours);
// The date of that competition in its slot list, "/" turned into "-"; empty
// when the list or the entry is missing.
QString date_concours(const QString &path_concours);

} // namespace tableau_pdf_classement
