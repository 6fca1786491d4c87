#pragma once

#include "printing/tableau_de_noms.h"

// The list printout: the registration lines of a competition, or the teams
// of a simple mêlée, as one print job of numbered name columns.
namespace Imprime_inscriptions_melees {

struct Arguments
{
    tableau_de_noms::Liste listT;  // registration lines or mêlée team lines
    QString type_papier = QStringLiteral("A4");
    int nb_noms = 3;               // 1 to 4; 4 prints in landscape
    QString logo;                  // the club's name
    QString dedicace;
    QString num_concours;
    QString date_du_concours;
    QString symbole;               // "avec": role letters before the names
    QString titre_principal;       // "INSCRIPTIONS", a mêlée title, …
    QString composition;           // "Choisies": the first column is "Eq n°"
};

class Init_imprimante
{
public:
    explicit Init_imprimante(Arguments arguments);

    const tableau_de_noms::Mise_en_page &mise_en_page() const { return m_page; }
    // Rows on each page.
    QList<int> pages() const;

    // Prints the list as one job; nothing for a paper other than A4 or an
    // empty list.
    void commandement(const FabriqueDocument &fabrique) const;

private:
    Arguments m_a;
    tableau_de_noms::Mise_en_page m_page;
};

} // namespace Imprime_inscriptions_melees
