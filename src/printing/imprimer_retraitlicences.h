#pragma once

#include "printing/DocumentImprimante.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The licence hand-back list: every registered player by name with the
// number of the player's team, grouped by initial, in up to three column
// groups per portrait page, each page a job of its own.
namespace imprimer_retraitlicences {

using Entree = QStringList;     // name, team number
using LigneImprimee = QStringList; // name (or initial, or empty), number (or empty)
using Colonne = QList<LigneImprimee>;
using Page = QList<Colonne>;

// The entries of registration lines: one per name of a line not struck out
// ("=====" as its number), upper case, sorted by name then team number.
QList<Entree> entrees(const QList<QStringList> &inscriptions);

// The print rows: a letter row opens each initial's group, a blank row ends it.
QList<LigneImprimee> mise_en_forme_espace(const QList<Entree> &entrees);

// The rows cut into columns of 48 (page 1) then 53 rows, three to a page; a
// blank row never opens a full column; the last column is filled with blank
// rows, and made even when no row is left.
QList<Page> mise_en_forme_pour_colonne(const QList<LigneImprimee> &lignes);

// Today's date as the day, the month's name in language `ilang` (0 French,
// 1 English, 2 Dutch, 3 Spanish, 4 Portuguese) and the year.
QString calcul_date(const QDate &date, int ilang);

class Init_imprimante
{
public:
    Init_imprimante(QList<LigneImprimee> listT, QString titreconcours, QString logo, int ilang = 0,
                    QDate date = QDate::currentDate());

    OptionsDocument options() const;
    QList<Page> pages() const { return m_pages; }

    // Prints every page, one job each.
    void commandement(const FabriqueDocument &fabrique) const;
    void dessine(DocumentImprimante &doc, int page) const;

private:
    QList<Page> m_pages;
    QString m_titre;
    QString m_logo;
    int m_lang;
    QString m_date;
};

// Sorts the entries, builds the rows and prints them.
void imprime_remise_licences(const FabriqueDocument &fabrique, QList<Entree> listNomsIns, const QString &titreconcours,
                             const QString &logo, int ilang = 0);

} // namespace imprimer_retraitlicences
