#pragma once

#include "printing/tableau_de_noms.h"

// The team lists of a rotating mêlée: one print job per round, from round 1,
// each headed with the round's number; pages numbered across the rounds.
namespace Imprime_formations_MT {

struct Arguments
{
    QList<tableau_de_noms::Liste> listT;  // the rounds, round 1 first
    QString type_papier = QStringLiteral("A4");
    int nb_noms = 3;
    QString logo;
    QString num_concours;
    QString date_du_concours;
    QString symbole;                     // ending in "A": role letters
    QString titre_principal;
    QString composition;
    int nb_tours_a_imprimer = 3;
};

class Init_imprimante
{
public:
    explicit Init_imprimante(Arguments arguments);

    const tableau_de_noms::Mise_en_page &mise_en_page() const { return m_page; }
    // The rounds printed, blank rows added where round 1 would leave a
    // nearly empty second page.
    QList<tableau_de_noms::Liste> tours() const;

    // One job per round printed; nothing for a paper other than A4.
    void commandement(const FabriqueDocument &fabrique) const;

private:
    Arguments m_a;
    tableau_de_noms::Mise_en_page m_page;
};

} // namespace Imprime_formations_MT
