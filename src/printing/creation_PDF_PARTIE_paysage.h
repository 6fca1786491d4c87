#pragma once

#include "common/datac.h"
#include "printing/lignes_de_partie.h"

#include <QHash>
#include <QString>
#include <QStringList>

class SurfaceDessin;

// The games of one round of one line as a landscape A4 PDF file, for
// printing from the PDF viewer.
namespace creation_PDF_PARTIE_paysage {

struct Arguments
{
    QString path_pdf;
    QString path_concours;                       // reads its definitions.pickle (and INSCRIPTIONS.sql for markers)
    tot_datac tot_list_datac_parties;            // the whole draw [line][round][game]
    int cc = 0;                                  // the line printed, 0 = A
    int tour_courant = 0;                        // the round printed, from 0
    QString date_du_concours;
    QString symbole;                             // not used
    QString poules = QStringLiteral("non");      // "oui": pool layout (rows, tops, open pool cells)
    QString nom_partie;                          // not used
    QString jeuxnumerotes = QStringLiteral("non"); // not used: the lane column follows `cas`
    QString lettre = QStringLiteral("A");        // written before the round's title
    QString avec_points;                         // "oui": points columns; "non": room kept for them
    int nb_noms = 3;                             // names per team, 1 to 4
    int cas = 3;                                 // 1 pools and lanes, 2 pools, 3 lanes, 4 neither
    QStringList list_titres_colonnes;            // not used
    QString txt_partie_num;                      // the round's title
    QString arg_melees;                          // "avec": player-type letters before the names
};

// A column of the grid, in points.
struct Colonne
{
    QString titre;
    double gauche = 0;
    double largeur = 0;
    double centre() const { return gauche + largeur / 2; }
    double droite() const { return gauche + largeur; }
};

class PDF_parties
{
public:
    // Reads the definitions, the club's name and, with markers, the
    // registration lines. CarreauError when the definitions cannot be read,
    // the round is not in the draw, `cas` is not 1 to 4 or `nb_noms` not 1 to 4.
    explicit PDF_parties(Arguments arguments);

    // Writes the whole file (all pages) and returns true. CarreauError when
    // it cannot be written; an older file of that name is then left as it was.
    bool commandement();

    int nb_pages() const;
    int noms_par_equipe() const { return m_noms; }
    double hauteur_ligne() const { return m_hauteur; }
    const QList<Colonne> &colonnes() const { return m_colonnes; }
    // The games printed.
    const tour_datac &partie() const { return m_partie; }

    // Draws every page onto a landscape A4 surface.
    void dessine(SurfaceDessin &pdf) const;

private:
    const Colonne *colonne(const QString &titre) const;
    void dessine_page(SurfaceDessin &pdf, int page, int nb_pages) const;
    void dessine_noms(SurfaceDessin &pdf, const QStringList &noms, bool gagnant, const Colonne &col, double y0) const;

    Arguments m_a;
    tour_datac m_partie;
    QString m_nom_club;
    QString m_titre_partie;
    QString m_titre_concours;
    bool m_marqueurs = false;
    QHash<QString, QString> m_couleurs; // player name -> type colour
    lignes_de_partie::NomsDesEquipes m_equipes;
    int m_noms = 1;
    double m_hauteur = 0;
    int m_par_page_premiere = 0;
    int m_par_page_suivantes = 0;
    double m_haut_premiere = 0;
    double m_haut_suivantes = 0;
    QList<Colonne> m_colonnes;
    // Ends of the horizontal rules: grid left, end of side A, start of side B, grid right.
    double m_gauche = 0, m_fin_a = 0, m_debut_b = 0, m_droite = 0;
};

// What a games window asks for: the shown round of the shown line.
struct DemandePdfPartie
{
    QString path_concours;
    tot_datac tot_list_datac_parties;
    int cc = 0;                     // the shown line, 0 = A
    int tour_courant = 0;           // the shown round, from 0
    int numconcours = 1;
    QString date_du_concours;       // as stored (DD/MM/YYYY), or empty
    bool jeux_numerotes = false;    // lane column
    int nb_noms = 1;
    QString txt_partie_num;         // the shown round's title
    QString avec_points = QStringLiteral("non");
    QString arg_melees;
};

// BANQUE_PDF/Concours <n> du <date with "-" for "/">, as chemin_dossier_pdf
// names it: the folder the deletion of the competition removes.
QString dossier_pdf_concours(int numconcours, const QString &date_du_concours);
// <that folder>/<letter of cc> partie n° <tour_courant + 1>.pdf
QString chemin_pdf_partie(int numconcours, const QString &date_du_concours, int cc, int tour_courant);

// Writes the PDF of the round into its folder (made when missing) and opens
// it in the viewer. Returns the file's path. CarreauError when the file
// cannot be written (nothing is then opened) or the viewer cannot be asked.
QString imprime_depuis_pdf(const DemandePdfPartie &demande);

} // namespace creation_PDF_PARTIE_paysage
