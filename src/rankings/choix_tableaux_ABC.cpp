/*
 * Computes the rounds of the elimination brackets and keeps the state of their choice.
 * calcul_nb_nb_suite halves the teams round by round; calcul_AVANT_CADRAGE_APRES and
 * rounds_avec_cadrage replace the rounds from a chosen one by a cadrage followed by power-of-two
 * rounds. Choix colours ranking rows for A, then B, then C through Button_case, undoes only the
 * latest bracket with Efface, and places cadrages through clic_cercle. demande_OK_SUITE copies
 * that state into a suite_elimination::Choix.
 */
#include "rankings/choix_tableaux_ABC.h"

namespace choix_tableaux_ABC {

bool puissance_de_deux(int n)
{
    // Only 2 through 16384: 1 and larger powers give false.
    for (int p = 2; p <= 16384; p *= 2)
        if (p == n)
            return true;
    return false;
}

QList<Paire> calcul_nb_nb_suite(int n)
{
    QList<Paire> rounds;
    while (n > 1) {
        // For 7: (4, 3), then 4 gives (2, 2), 2 gives (1, 1), and 1 stops; n of 1 or less yields
        // no rounds.
        rounds.append({(n + 1) / 2, n / 2});
        n = (n + 1) / 2;
    }
    return rounds;
}

AvantCadrageApres calcul_AVANT_CADRAGE_APRES(int AVANT)
{
    int APRES = 1;
    // APRES ends as the largest power of two below AVANT: 12 gives APRES 8 and CADRAGE 8, so 8
    // teams play 4 games while 4 skip, leaving 8.
    while (APRES * 2 < AVANT)
        APRES *= 2;
    return {AVANT, 2 * (AVANT - APRES), APRES};
}

QList<Paire> rounds_avec_cadrage(int n, int i)
{
    const QList<Paire> R = calcul_nb_nb_suite(n);
    // Teams entering round i: n for round 0, else the first count of round i − 1.
    const int AVANT = i == 0 ? n : R.value(i - 1).first;
    const AvantCadrageApres c = calcul_AVANT_CADRAGE_APRES(AVANT);
    QList<Paire> rounds = R.mid(0, i);
    rounds.append({c.CADRAGE / 2, c.CADRAGE / 2});
    // For n 12 and i 0: (4, 4) for the cadrage, then (4, 4), (2, 2), (1, 1).
    for (int p = c.APRES / 2; p >= 1; p /= 2)
        rounds.append({p, p});
    return rounds;
}

QString texte_paire(const Paire &p) { return QStringLiteral("%1 / %2").arg(p.first).arg(p.second); }

Choix::Choix(QList<EntreeOrdre> list_ordre) : m_ordre(std::move(list_ordre)) {}

bool Choix::survolable(int ligne) const
{
    // No highlighting once C is chosen, nor on coloured or out-of-range rows.
    return !m_rouge && ligne >= 0 && ligne < m_ordre.size() && m_ordre.at(ligne).couleur == NEUTRE;
}

int Choix::premier_neutre() const
{
    for (int k = 0; k < m_ordre.size(); ++k)
        if (m_ordre.at(k).couleur == NEUTRE)
            return k;
    // No neutral row left gives the list's size.
    return int(m_ordre.size());
}

void Choix::renumerote(int debut, bool neutres)
{
    for (int k = debut, numero = 1; k < m_ordre.size(); ++k, ++numero) {
        m_ordre[k].numero = numero;
        if (neutres)
            m_ordre[k].couleur = NEUTRE;
    }
}

std::optional<int> Choix::Button_case(int ligne)
{
    if (!survolable(ligne) || m_ordre.at(ligne).numero == 1)
        return std::nullopt;
    int b = 0;
    // b is the first bracket not yet chosen, so brackets are taken strictly as A, B, C.
    while (b < 3 && m_nb.at(b))
        ++b;
    const int n = m_ordre.at(ligne).numero;
    const int debut = premier_neutre();
    // The order numbers count from the first neutral row: the clicked row is
    // the last of the new bracket.
    if (b == 3 || debut + n - 1 != ligne)
        return std::nullopt;
    for (int k = debut; k <= ligne; ++k)
        m_ordre[k].couleur = COULEURS.at(b);
    m_nb[b] = n;
    m_rounds[b] = calcul_nb_nb_suite(n);
    m_cadrage[b].reset();
    if (b < 2)
        renumerote(ligne + 1, false);
    else
        m_rouge = true;
    return b;
}

std::optional<int> Choix::dernier_choisi() const
{
    for (int b = 2; b >= 0; --b)
        if (m_nb.at(b))
            return b;
    return std::nullopt;
}

bool Choix::Efface(int b)
{
    // Any bracket but the latest is refused, so B cannot go while C stands.
    if (dernier_choisi() != b)
        return false;
    int debut = 0;
    // From the bracket's first coloured row on, all rows become neutral and are numbered from 1;
    // later rows are already neutral.
    while (debut < m_ordre.size() && m_ordre.at(debut).couleur != COULEURS.at(b))
        ++debut;
    renumerote(debut, true);
    m_nb[b].reset();
    m_cadrage[b].reset();
    m_rounds[b].clear();
    m_rouge = false;
    return true;
}

bool Choix::cadrage_possible(int b, int i) const
{
    if (b < 0 || b > 2 || !m_nb.at(b) || i < 0 || i >= m_rounds.at(b).size() || m_cadrage.at(b) == i)
        return false;
    static const QStringList sans = {QStringLiteral("2 / 1"), QStringLiteral("1 / 1"), QStringLiteral("2 / 2")};
    const Paire R_i = m_rounds.at(b).at(i);
    // The excluded pairs are checked on the rounds as shown, with the current cadrage, while R_i
    // is taken from the rounds without it.
    return !sans.contains(texte_paire(rounds_affiches(b).at(i))) && !puissance_de_deux(*m_nb.at(b))
           && !puissance_de_deux(R_i.first + R_i.second);
}

void Choix::clic_cercle(int b, int i)
{
    if (b < 0 || b > 2 || !m_nb.at(b) || i < 0 || i >= m_rounds.at(b).size())
        return;
    // A click on the circle already holding the cadrage fails cadrage_possible and so clears it.
    if (cadrage_possible(b, i))
        m_cadrage[b] = i;
    else
        m_cadrage[b].reset();
}

QList<Paire> Choix::calcul_list_nb_nb_si_cadrage(int b, int i) const { return rounds_avec_cadrage(m_nb.at(b).value_or(0), i); }

QList<Paire> Choix::rounds_affiches(int b) const
{
    return m_cadrage.at(b) ? calcul_list_nb_nb_si_cadrage(b, *m_cadrage.at(b)) : m_rounds.at(b);
}

QList<QList<Paire>> Choix::tot_list_nb_nb() const
{
    QList<QList<Paire>> tot;
    // Brackets are chosen in order, so the list holds A, then B, then C as far as chosen.
    for (int b = 0; b < 3; ++b)
        if (m_nb.at(b))
            tot.append(rounds_affiches(b));
    return tot;
}

QMap<int, QString> Choix::dico_list_repere_Eq_fg() const
{
    QMap<int, QString> dico;
    for (const EntreeOrdre &e : m_ordre)
        dico.insert(e.numEq, e.couleur);
    return dico;
}

suite_elimination::Choix demande_OK_SUITE(const Choix &choix, int tour_max, const QList<int> &list_Eq_affichees)
{
    suite_elimination::Choix d;
    d.tour_max = tour_max;
    // The three-slot arrays become lists, absent brackets and cadrages included.
    d.list_i_cadrage = {choix.list_i_cadrage().begin(), choix.list_i_cadrage().end()};
    d.list_nbA_nbB_nbC = {choix.nb().begin(), choix.nb().end()};
    d.tot_list_nb_nb = choix.tot_list_nb_nb();
    d.list_Eq_affichees = list_Eq_affichees;
    d.dico_list_repere_Eq_fg = choix.dico_list_repere_Eq_fg();
    return d;
}

} // namespace choix_tableaux_ABC
