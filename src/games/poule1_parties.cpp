// The games window's view of a first-round pool from the second pool round:
// the two games of the pool, the one of the team looked for taking its result
// with one click.

#include "games/_PARTIES.h"

#include "common/Ecran.h"
#include "common/Erreur.h"
#include "common/Polices.h"
#include "games/grille_parties.h"
#include "games/panneau_recherche_parties.h"
#include "games/recherche_parties.h"
#include "stores/definitions_concours.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Background of the winning side's cell.
const QString COUL_G = QStringLiteral("#ADFF2F");
// Stripped by valeur_de when teams go by number. For example, "Equipe n° 12 " gives "12"; by name,
// the whole trimmed text is kept.
const QString PREFIXE = QStringLiteral("Equipe n° ");

// The value a cell's text stands for: the team number when teams are shown
// by number, else the name.
QString valeur_de(const QString &texte, bool par_numero)
{
    const QString t = texte.trimmed();
    return par_numero && t.startsWith(PREFIXE) ? t.mid(PREFIXE.size()).trimmed() : t;
}

// A label that reports a click.
class CaseClic : public QLabel
{
public:
    CaseClic(QWidget *parent, std::function<void()> clic) : QLabel(parent), m_clic(std::move(clic)) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Cells of games that cannot be played get an empty function, so they ignore every click.
        if (m_clic && event->button() == Qt::LeftButton)
            m_clic();
    }

private:
    std::function<void()> m_clic;
};

} // namespace

void Parties::affiche_poule1_pour_poule2(const QList<int> &lt, const QString &valeur_cherchee)
{
    // Runs before the size check, so even a rejected lt has already passed the current view to
    // retire_panneau.
    retire_panneau(m_poule1);
    const tour_datac &tour0 = m_etat->tot_list_datac_parties().at(0).at(0);
    // lt must hold the pool's two game rows; anything else shows nothing.
    if (lt.size() != 2 || lt.at(1) >= tour0.size())
        return;
    const bool par_numero = m_etat->ref_au_tirage() == definitions_concours::EQUIPE_NUM;
    auto *cadre = new QFrame(this);
    cadre->setObjectName(QStringLiteral("frame_poule1"));
    cadre->setStyleSheet(QStringLiteral("#frame_poule1 { %1 border: 2px solid black; }").arg(style_couleurs(QString(), QStringLiteral("grey75"))));
    auto *g = new QGridLayout(cadre);
    g->setContentsMargins(6, 4, 6, 6);
    g->setHorizontalSpacing(2);
    const QFont arial = Polices::arial(dim_lettre());
    QLabel *titre = etiquette(cadre, QStringLiteral("Poules Série 1"), Polices::arial(dim_lettre() + 2), QStringLiteral("black"),
                              QStringLiteral("grey75"));
    g->addWidget(titre, 0, 1, 1, 3, Qt::AlignHCenter);
    auto *fermer = new QPushButton(QStringLiteral("Fermer"), cadre);
    fermer->setObjectName(QStringLiteral("fermer_poule1"));
    fermer->setFont(Polices::arial(dim_lettre() - 4));
    fermer->setCursor(Qt::PointingHandCursor);
    fermer->setStyleSheet(QStringLiteral("QPushButton { %1 border: none; padding: 2px 6px; } QPushButton:hover { %2 }")
                              .arg(style_couleurs(QStringLiteral("white"), QStringLiteral("grey40")),
                                   style_couleurs(QStringLiteral("black"), QStringLiteral("grey80"))));
    g->addWidget(fermer, 0, 4, Qt::AlignRight);
    connect(fermer, &QPushButton::clicked, this, [this] { retire_panneau(m_poule1, true); });
    const QStringList titres = {QStringLiteral("Poule"), par_numero ? QStringLiteral("Equipe A") : QStringLiteral("Nom A"),
                                QString(), par_numero ? QStringLiteral("Equipe B") : QStringLiteral("Nom B"),
                                QStringLiteral("Jeu")};
    // Minimum widths in characters for the columns pool, team A, separator, team B and lane.
    const int largeurs[5] = {4, 30, 4, 30, 4};
    for (int c = 0; c < 5; ++c) {
        QLabel *l = etiquette(cadre, titres.at(c), arial, QStringLiteral("black"), QStringLiteral("grey75"));
        l->setMinimumWidth(largeur_caracteres(arial, largeurs[c]));
        l->setAlignment(Qt::AlignCenter);
        g->addWidget(l, 1, c);
    }
    // The pool number is read from the first game. An even number gets grey75 and an odd one
    // grey85: "3" gives grey85, and a non-numeric text gives 0, which is even.
    const QString poule = tour0.at(lt.at(0)).at(champ::numPoule).trimmed();
    QLabel *num = etiquette(cadre, poule, Polices::arial(dim_lettre() + 2), QStringLiteral("black"),
                            poule.toInt() % 2 == 0 ? QStringLiteral("grey75") : QStringLiteral("grey85"),
                            QStringLiteral("poule1_numero"));
    num->setAlignment(Qt::AlignCenter);
    // Spans rows 2 and 3, beside both games.
    g->addWidget(num, 2, 0, 2, 1);
    const QFont fonteP_NE = Polices::helvetica(dim_lettre(), false);
    const QFont fonteG = Polices::helvetica(dim_lettre());
    const QString val = valeur_cherchee.trimmed();
    for (int r = 0; r < 2; ++r) {
        const int y = lt.at(r);
        const datac &p = tour0.at(y);
        const bool A_gagne = p.at(champ::rA) == QStringLiteral("G");
        const bool B_gagne = p.at(champ::rB) == QStringLiteral("G");
        // A game is active when either side holds the searched value; offset 0 checks side A and
        // champ::B checks side B.
        const bool active = recherche_parties::cote_tient(p, 0, val) || recherche_parties::cote_tient(p, champ::B, val);
        // Clickable only if active, still undecided, with both team numbers filled and not a bye.
        const bool jouable = active && !A_gagne && !B_gagne && !p.at(champ::numEqA).trimmed().isEmpty()
                             && !p.at(champ::numEqB).trimmed().isEmpty() && !est_IMPAIR(p);
        const QString s = QString::number(r);
        const auto equipe = [&](bool cote_A) {
            const QString texte = p.at(cote_A ? champ::ref_au_tirageA : champ::ref_au_tirageB);
            // Captures the value by copy rather than the displayed text, so the later search uses
            // the team number when teams go by number.
            auto *c = new CaseClic(cadre, jouable ? std::function<void()>([this, y, cote_A, texte, par_numero] {
                clic_poule1(y, cote_A, valeur_de(texte, par_numero));
            })
                                                  : std::function<void()>());
            c->setObjectName(QStringLiteral("poule1_%1_%2").arg(cote_A ? "A" : "B", s));
            c->setText(texte);
            const bool gagne = cote_A ? A_gagne : B_gagne;
            const bool perdu = cote_A ? B_gagne : A_gagne;
            c->setFont(gagne ? fonteG : fonteP_NE);
            // An inactive game is white on grey80. In an active one the winner is green, the loser
            // grey90, and an undecided side ivory.
            c->setStyleSheet(style_couleurs(active ? QStringLiteral("black") : QStringLiteral("white"),
                                            !active ? QStringLiteral("grey80")
                                            : gagne ? COUL_G
                                            : perdu ? QStringLiteral("grey90")
                                                    : QStringLiteral("ivory")));
            if (jouable)
                c->setCursor(Qt::PointingHandCursor);
            return c;
        };
        g->addWidget(equipe(true), 2 + r, 1);
        g->addWidget(etiquette(cadre, QStringLiteral("<< >>"), fonteP_NE, QStringLiteral("grey35"), QStringLiteral("grey75")),
                     2 + r, 2, Qt::AlignCenter);
        g->addWidget(equipe(false), 2 + r, 3);
        // The lane is blanked once either side has won.
        QLabel *jeu = etiquette(cadre, A_gagne || B_gagne ? QString() : p.at(champ::jeu), fonteP_NE,
                                active ? QStringLiteral("black") : QStringLiteral("white"),
                                active ? QStringLiteral("ivory") : QStringLiteral("grey80"), QStringLiteral("poule1_jeu_") + s);
        jeu->setAlignment(Qt::AlignCenter);
        g->addWidget(jeu, 2 + r, 4);
    }
    cadre->adjustSize();
    // Sized to its content first, so the horizontal centring on the screen uses the real width;
    // the top sits at 80.
    cadre->move((largeur_ecran() - cadre->width()) / 2, 80);
    cadre->show();
    cadre->raise();
    // Kept so that the Fermer button and clic_poule1 can hand this view to retire_panneau.
    m_poule1 = cadre;
    derouler_grille_parties(offset());
}

void Parties::clic_poule1(int y, bool cote_A, const QString &valeur)
{
    // The result is entered as a click in the first pool round would: the
    // stored routes, both teams placed in the second round, its byes played.
    QString erreur;
    try {
        m_etat->clic_case(0, 0, y, cote_A);
    } catch (const CarreauError &e) {
        erreur = e.message();
    }
    dit_avis(erreur);
    retire_panneau(m_poule1, true);
    derouler_grille_parties(offset());
    // Recounted because the result just entered changes the count.
    calcul_et_affiche_nb_resultats_attendus();
    // The search reopens with the same value and Return is replayed. The searched team's game in
    // the second round is found now, or, while it is still missing there, its pool view shows
    // again.
    construit_frame_recherche_nom();
    m_recherche->cherche(valeur);
    // Upper-cased and trimmed as cherche does, so the Return test matches the listed hits.
    Return_recherche_nom(valeur.trimmed().toUpper());
}
