#pragma once

#include "formation/lineFormation.h"

#include <QList>
#include <QString>
#include <QStringList>

class SurfaceDessin;

// The teams of a mêlée as a landscape A4 PDF: those of a simple mêlée, or
// those of one round of a rotating mêlée. Every team line lists its number
// and its names, each preceded by the player's type letter with "avec".
namespace creation_PDF_FORMATION_SIMPLE {

// BANQUE_PDF/Concours <n> du <date>/formation.pdf, or "formation Partie<k>.pdf"
// for round index k - 1 of a rotating mêlée.
QString chemin_pdf_formation(int numconcours, const QString &date_du_concours, int tour = -1);

class PDF_formations
{
public:
    // `nb_colonnes`: names per team (2 to 4); `tour` -1 for a simple mêlée,
    // else the round index from 0. `date_du_concours` as stored (DD/MM/YYYY),
    // `nom_club` the organizing club's name.
    PDF_formations(formation listT, int nb_colonnes, int numConcours, QString date_du_concours, QString nom_club,
                   QString arg = QStringLiteral("avec"), int tour = -1);

    // 1 page up to 29 teams, then one more per 32 teams.
    int nb_pages() const;
    // The x of the column rules, left to right, in points: team, then each name.
    QList<double> bords() const;
    // Draws every page onto a landscape A4 surface.
    void dessine(SurfaceDessin &pdf) const;
    // Writes the file (folders made when missing) and returns its path.
    // CarreauError when it cannot be written; an older file is left as it was.
    QString commandement() const;

private:
    void dessine_page(SurfaceDessin &pdf, int page, int nb_pages) const;

    formation m_equipes;
    int m_nb_colonnes;
    int m_numConcours;
    QString m_date;
    QString m_nom_club;
    bool m_avec;
    int m_tour;
};

// The formation PDF of a competition folder: its number from the folder's
// name, its date from the main menu's slot list, the club's name from its
// identity. CarreauError when the date is missing or the file cannot be written.
QString ecrit_pdf_formation(const QString &path_concours, const formation &equipes, int nb_colonnes, int tour = -1);

// The formation PDFs of every round of a rotating mêlée, "formation
// Partie1.pdf" on, in round order; the files of later rounds that an earlier
// draw left (a round dropped since) are removed, so that the files are the
// rounds given. The paths in round order; CarreauError as above, or when a
// file left by an earlier draw cannot be removed.
QStringList ecrit_pdfs_formations_MT(const QString &path_concours, const formations_MT &tours, int nb_colonnes);

} // namespace creation_PDF_FORMATION_SIMPLE
