#pragma once

#include "banks/lineAdherent.h"
#include "common/Paths.h"

#include <QList>

class SurfaceDessin;

// The listing of a bank as a landscape A4 PDF of ruled rows, every player in
// the bank's order: 32 rows on the first page, 34 on each later one.
class PDF_banque
{
public:
    // The club name of the header is read here: the organizing club's name,
    // when the federation program is installed.
    PDF_banque(const banque_adherents &list_inscrits, const QString &nom_banque, const Paths &paths = Paths::current());

    static int nombre_de_pages(int nb_joueurs);
    // The x of the column rules, left to right, in points.
    static QList<double> bords_des_colonnes();
    // BANQUE_PDF/banque_<name>.pdf
    QString chemin() const;

    // Draws page `page` (from 1) of `nb_pages`.
    void construction_banque_locale_PDF(SurfaceDessin &pdf, int page, int nb_pages) const;

    // Writes the listing and opens it in the viewer. Throws CarreauError when
    // it cannot be written (no older listing is then opened) or opened.
    void commandement() const;

private:
    banque_adherents m_list_inscrits;
    QString m_nom_banque;
    QString m_nom_club;
    Paths m_paths;
};
