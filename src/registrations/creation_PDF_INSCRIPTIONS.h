#pragma once

#include "common/SurfaceDessin.h"

#include <QList>
#include <QString>
#include <QStringList>

// The registration list as a landscape A4 PDF: inscriptions.pdf in the
// program's working folder, copied into the competition's folder under
// BANQUE_PDF.

// Cuts the lines into pages. A one-name list (a mêlée, "Tête à tête", "Un
// seul Nom") prints two halves side by side: up to 58 lines on one page, its
// left half the first ceil(n / 2); beyond, 29 + 29 on page 1 and 32 + 32 on
// each following one, the last group cut in two halves (the left one taking
// the odd line). A right half shorter than its left is completed with a blank
// line. A list of several names prints 29 lines on page 1 and 32 on each
// following page, all in tot_ltA.
class Calcul_lt_nbA_et_lt_nbB
{
public:
    Calcul_lt_nbA_et_lt_nbB(int nb_colonnes, const QString &composition, const QList<QStringList> &listT);
    struct Pages
    {
        QList<QList<QStringList>> tot_ltA;
        QList<QList<QStringList>> tot_ltB;
    };
    Pages calcul() const;

private:
    int m_nb_colonnes;
    QList<QStringList> m_listT;
};

class PDF_inscriptions
{
public:
    // `arg` "sans": every number black; otherwise the numbers of a mêlée's
    // lines in their type colour. `date` is the competition's slot date.
    PDF_inscriptions(const QList<QStringList> &listT, int nb_colonnes, const QString &composition, int numConcours,
                     const QString &nom_logo, const Calcul_lt_nbA_et_lt_nbB::Pages &pages, const QString &date,
                     const QString &arg = QStringLiteral("avec"));

    // Draws page `page` (from 0) of the document.
    void construction_inscriptions_PDF(SurfaceDessin &s, int page) const;

    // Writes inscriptions.pdf into the competition's PDF folder, then the
    // same into the working folder (each beside, then renamed into place):
    // the working folder's document is never newer than the competition's
    // copy. Throws CarreauError naming the file that could not be written: no
    // older file is ever left to pass for this list.
    void commandement() const;

    // The x of the vertical rules between and around the columns, in points
    // from the page's left edge.
    static QList<double> bords_des_colonnes(int nb_colonnes);

    // The working folder's document and the competition's copy.
    static QString chemin_pdf();
    static QString chemin_copie(int numConcours, const QString &date);

private:
    QList<QStringList> m_listT;
    int m_nb_colonnes;
    bool m_choisies;
    int m_numConcours;
    QString m_nom_logo;
    Calcul_lt_nbA_et_lt_nbB::Pages m_pages;
    QString m_date;
    bool m_couleurs;
};
