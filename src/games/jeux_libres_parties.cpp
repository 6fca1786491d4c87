// The games window's free-lanes panel: the lane replacement and the
// first-lane renumbering.

#include "games/_PARTIES.h"

#include "common/Confirmation.h"
#include "common/Erreur.h"
#include "games/grille_parties.h"
#include "games/premier_jeu.h"
#include "games/tableau_jeux_libres.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

// Creates the free-lanes panel and connects it: choosing a lane goes to remplace_jeu, and a
// proposed first lane goes to Return_entry_propose_num_premier_jeu. The panel is then placed at
// once.
void Parties::creation_tableau_des_jeux_libres()
{
    m_jeux_libres = new TableauJeuxLibres(this, m_etat->numconcours(), dim_lettre(), QStringLiteral("grey75"));
    connect(m_jeux_libres, &TableauJeuxLibres::jeu_choisi, this, &Parties::remplace_jeu);
    connect(m_jeux_libres, &TableauJeuxLibres::premier_jeu_propose, this, &Parties::Return_entry_propose_num_premier_jeu);
    place_tableau_des_jeux_libres();
}

void Parties::place_tableau_des_jeux_libres()
{
    if (!m_jeux_libres)
        return;
    m_jeux_libres->adjustSize();
    const bool numerotes = m_etat->jeux_numerotes();
    // The panel is shown only when lanes are numbered.
    m_jeux_libres->setVisible(numerotes);
    // Centred, it would hide the competition's title and the reminder of its
    // kind, centred in their bands under it: it goes to the left, and they go
    // to the right when it would still reach them.
    const int W = largeur_ecran();
    QList<QLabel *> titres;
    int texte = 0;
    for (const char *nom : {"titre_concours", "rappel_genre"})
        if (auto *t = findChild<QLabel *>(QString::fromLatin1(nom))) {
            titres.append(t);
            texte = std::max(texte, QFontMetrics(t->font()).horizontalAdvance(t->text()));
        }
    const int x = numerotes ? 10 : (W - m_jeux_libres->width()) / 2;
    // For example, with a screen 1920 wide and 600 of title text, the titles start at 660. A
    // 700-wide panel at x 10 reaches 720 with its margin, so the titles are right-aligned with an
    // indent of 10.
    const bool a_droite = numerotes && x + m_jeux_libres->width() + 10 > (W - texte) / 2;
    for (QLabel *t : titres) {
        t->setAlignment(a_droite ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
        // An indent of -1 gives the label Qt's default indent back.
        t->setIndent(a_droite ? 10 : -1);
    }
    m_jeux_libres->move(x, 60);
    m_jeux_libres->raise();
}

void Parties::rafraichit_jeux_libres()
{
    // The game waiting for a new lane is forgotten, so a lane picked after a refresh does nothing
    // until a game is chosen again.
    m_jeu_a_remplacer.reset();
    if (!m_jeux_libres)
        return;
    // Filled straight away: cells blanked first would all be measured again.
    if (m_etat->poules() && m_cc == 0 && m_tour == 0)
        m_jeux_libres->raz();
    else
        m_jeux_libres->remplit(m_etat->saquet_jeux(), m_etat->num_jeu_reserve_technique());
    // The first-lane entry is enabled only when lanes are numbered and the state allows
    // renumbering the shown line and round.
    m_jeux_libres->regle_premier_jeu(m_etat->jeux_numerotes() && m_etat->renumerotation_possible(m_cc, m_tour));
}

// Does nothing unless a game was chosen first. The grid is redrawn at the same offset even when
// the replacement failed.
void Parties::remplace_jeu(int jeu)
{
    if (!m_jeu_a_remplacer)
        return;
    const auto [cc, tour, y] = *m_jeu_a_remplacer;
    try {
        m_etat->remplace_jeu(cc, tour, y, jeu);
    } catch (const CarreauError &e) {
        signale(e.message());
    }
    derouler_grille_parties(offset());
}

// A blank text does nothing. A declined confirmation clears the entry. An out-of-range number
// keeps the text and states the allowed range. Otherwise the shown line and round are renumbered,
// then the entry is cleared and the grid redrawn.
void Parties::Return_entry_propose_num_premier_jeu(const QString &texte)
{
    QLineEdit *entree = m_jeux_libres->entree_premier_jeu();
    if (texte.trimmed().isEmpty())
        return;
    if (!Confirmation::demande(this, QStringLiteral("Premier jeu"),
                               QStringLiteral("ATTENTION les modifications du résultat des parties antérieures (éventuelles)\n"
                                              "ne seront PAS COMPATIBLES avec la nouvelle numérotation des jeux"),
                               QStringLiteral("OK"), QStringLiteral("NO"))) {
        entree->clear();
        return;
    }
    bool ok = false;
    const int premier = texte.trimmed().toInt(&ok);
    // For example, "0", "abc" and any value above PREMIER_JEU_MAX are refused.
    if (!ok || premier < 1 || premier > premier_jeu::PREMIER_JEU_MAX) {
        signale(QStringLiteral("Le n° du premier jeu doit être un nombre entier de 1 à %1.").arg(premier_jeu::PREMIER_JEU_MAX));
        return;
    }
    try {
        m_etat->renumerote_premier_jeu(m_cc, m_tour, premier);
    } catch (const CarreauError &e) {
        signale(e.message());
    }
    entree->clear();
    derouler_grille_parties(offset());
}
