/*
 * Holds the forcing table of a simple mêlée: two lines of cells sized from the formula case,
 * filled by place(), with clicks marking or freeing a line's last cell. The state is m_lignes plus
 * m_noms, the placed names, which place, double_clic and raz keep in step. Once the validation
 * test passes, equipes_forcees turns the lines into formation entries. comptes_restants then takes
 * those teams off the formula counts, and inscriptions_sans_forces takes them out of the
 * registrations before the draw.
 */
#include "registrations/forcage_melees.h"

#include "common/Erreur.h"
#include "stores/GESTION_BD_SQLITE.h"

#include <QSet>

TableForcage::TableForcage(int cas, const QCborArray &formule) : m_cas(cas)
{
    const choix_melees::Comptes c = choix_melees::comptes_formule(cas, formule);
    int marques_initiales = 0;
    // Cases 4 and 5 build a quadrette table, 0 and 1 a triplette one, and any other case a
    // doublette one. The mark allowance m_k is capped at 2. For example, a doublette formula with
    // nbT = 3 gets N = 3 and k = 2.
    switch (cas) {
    case 4:
    case 5:
        m_genre = 'Q';
        m_N = 4;
        m_k = std::min(c.nbT, 2);
        break;
    case 0:
    case 1:
        m_genre = 'T';
        m_N = 3;
        m_k = std::min(c.nbD, 2);
        break;
    default:
        m_genre = 'D';
        m_N = c.nbT > 0 ? 3 : 2;
        m_k = std::min(c.nbT, 2);
        marques_initiales = c.nbT == 1 ? 1 : 0;
        break;
    }
    // Each line is rebuilt with N default cells, all free on an ivory background.
    for (Ligne &l : m_lignes)
        l = Ligne(m_N);
    if (marques_initiales) {
        // One triplette only: both lines open as doublettes, line 1's mark fixed.
        m_lignes[0].last().fond = INTERDIT_STRICTE;
        m_lignes[1].last().fond = INTERDIT_SIMPLE;
    }
}

TableForcage::Placement TableForcage::place(const QString &nom, const QString &couleur)
{
    const QString n = nom.trimmed();
    // Names are compared trimmed, and a duplicate is refused before any room is looked for.
    if (m_noms.contains(n))
        return Placement::DejaUtilise;
    // A marked cell is not libre, so it is skipped and filling goes on into the next line.
    for (Ligne &l : m_lignes)
        for (Case &c : l)
            if (c.libre()) {
                c.nom = n;
                c.couleur = couleur;
                m_noms.append(n);
                return Placement::Place;
            }
    return Placement::Plein;
}

bool TableForcage::peut_prendre(const QString &nom) const
{
    if (m_noms.contains(nom.trimmed()))
        return false;
    for (const Ligne &l : m_lignes)
        for (const Case &c : l)
            if (c.libre())
                return true;
    return false;
}

int TableForcage::nb_marques() const
{
    int m = 0;
    for (const Ligne &l : m_lignes)
        m += l.last().marquee() ? 1 : 0;
    return m;
}

bool TableForcage::clic(int l, int c)
{
    // Only the last cell of either line responds, and never when the formula allows no marks.
    if (l < 0 || l > 1 || c != m_N - 1 || m_k == 0)
        return false;
    Case &cible = m_lignes[l][c];
    if (!cible.nom.isEmpty() || cible.fond == INTERDIT_STRICTE)
        return false;
    if (l == 0 && !m_lignes[1].last().nom.isEmpty())
        return false;
    // A doublette table with k = 2 toggles freely. Otherwise an action needs fewer than k marks
    // present, so with both marks set even a marked cell ignores the click and needs a double
    // click.
    const bool agit = m_genre == 'D' && m_k == 2 ? true : nb_marques() < m_k;
    if (!agit)
        return false;
    if (m_k == 1 && cible.marquee())
        return false; // a single mark is removed by a double click only
    // A click only toggles between free and black; it never sets red.
    cible.fond = cible.marquee() ? LIBRE : INTERDIT_SIMPLE;
    return true;
}

bool TableForcage::double_clic(int l, int c)
{
    if (l < 0 || l > 1 || c < 0 || c >= m_N)
        return false;
    Case &cible = m_lignes[l][c];
    if (cible.fond == INTERDIT_STRICTE)
        return false;
    // A change is reported only if a name or black mark was there. The removed name leaves m_noms,
    // so it can be placed again.
    const bool change = !cible.nom.isEmpty() || cible.fond == INTERDIT_SIMPLE;
    m_noms.removeAll(cible.nom);
    cible.nom.clear();
    cible.couleur.clear();
    cible.fond = LIBRE;
    return change;
}

// Backgrounds are untouched, so marks survive a reset.
void TableForcage::raz()
{
    for (Ligne &l : m_lignes)
        for (Case &c : l) {
            c.nom.clear();
            c.couleur.clear();
        }
    m_noms.clear();
}

bool TableForcage::determine_state_Button_valide_forcage_suite() const
{
    const auto libres = [](const Ligne &l) {
        int n = 0;
        for (const Case &c : l)
            n += c.libre() ? 1 : 0;
        return n;
    };
    if (libres(m_lignes[0]) != 0)
        return false;
    const Ligne &deux = m_lignes[1];
    const int l2 = libres(deux);
    return l2 == 0 || l2 == m_N || (l2 == m_N - 1 && deux.last().marquee());
}

formation TableForcage::equipes_forcees(const QList<QStringList> &listT) const
{
    formation equipes;
    for (const Ligne &l : m_lignes) {
        // A line with an empty first cell gives no team. Otherwise names are taken up to the first
        // empty cell, so a marked last cell makes the team one short.
        if (l.first().nom.isEmpty())
            continue;
        lineFormation e = nouvelle_lineFormation(0);
        for (int p = 0; p < l.size() && !l.at(p).nom.isEmpty(); ++p) {
            e[champ_formation::nom1 + p] = l.at(p).nom;
            e[champ_formation::couleur1 + p] = l.at(p).couleur;
            // The club comes from the first line whose trimmed first name matches and whose rank
            // is not RANG_RADIE. Without such a line, the field keeps what nouvelle_lineFormation
            // gave it.
            for (const QStringList &ligne : listT)
                if (ligne.value(champ_inscription::joueur1).trimmed() == l.at(p).nom
                    && ligne.value(champ_inscription::rang) != GESTION_BD_SQLITE::RANG_RADIE) {
                    e[champ_formation::club1 + p] = ligne.value(champ_inscription::club1);
                    break;
                }
        }
        equipes.append(e);
    }
    return equipes;
}

namespace forcage_melees {

choix_melees::Comptes comptes_restants(const choix_melees::Comptes &formule, const formation &forcees)
{
    choix_melees::Comptes c = formule;
    for (const lineFormation &e : forcees) {
        const int n = int(noms_de_lineFormation(e).size());
        // The name count picks the counter: 4 → nbQ, 3 → nbT, 2 → nbD. Any other size, or a
        // counter at zero, throws. For example, nbT = 2 less one forced triplette leaves nbT = 1.
        int *compte = n == 4 ? &c.nbQ : n == 3 ? &c.nbT : n == 2 ? &c.nbD : nullptr;
        if (!compte || *compte <= 0)
            throw CarreauError(QStringLiteral("L'équipe forcée de %1 joueurs ne trouve pas sa place dans la "
                                              "préférence choisie.")
                                   .arg(n));
        --*compte;
    }
    return c;
}

QList<QStringList> inscriptions_sans_forces(const QList<QStringList> &listT, const formation &forcees)
{
    QSet<QString> noms;
    for (const lineFormation &e : forcees)
        for (const QString &n : noms_de_lineFormation(e))
            noms.insert(n);
    QList<QStringList> reste;
    for (const QStringList &ligne : listT) {
        const QString nom = ligne.value(champ_inscription::joueur1).trimmed();
        // Each forced name drops only one line, so a later line with the same name stays in the
        // draw.
        if (noms.contains(nom)) {
            noms.remove(nom); // only the first line of a name is a forced player
            continue;
        }
        reste.append(ligne);
    }
    return reste;
}

} // namespace forcage_melees
