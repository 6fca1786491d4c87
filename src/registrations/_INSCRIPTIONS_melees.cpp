// The mêlée side of the registration window: the sizing panels of simple and
// rotating mêlées with the balancing choice and its help, the forcing table,
// and the SUITE hand-overs of mêlées.
#include "registrations/_INSCRIPTIONS.h"

#include "banks/incompatibles.h"
#include "common/Confirmation.h"
#include "common/Erreur.h"
#include "common/Hasard.h"
#include "common/Messages.h"
#include "common/Pause.h"
#include "common/Polices.h"
#include "formation/MT/calcul_lines_MT_ABC_preferences_T_ou_D.h"
#include "formation/_FORMATION_MELEES.h"
#include "formation/joueurs_melee.h"
#include "formation/vers_parties_a_points.h"
#include "registrations/suite_melees.h"
#include "shell/pagesaide.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/definitions_concours.h"
#include "stores/fichiers_datac.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace style_inscriptions;
namespace cm = choix_melees;
namespace dc = definitions_concours;
using Polices::arial;

namespace {

// X11 colour names, turned into colours by the shared helpers (etiquette, colore, hex_x11). Ivory
// is the background of every panel cell and label here.
const QString IVOIRE = QStringLiteral("ivory");
const QString ROUGE = QStringLiteral("red");
const QString BLEU = QStringLiteral("blue");
const QString GRIS_TITRE = QStringLiteral("grey15");
const QString GRIS_CHOIX = QStringLiteral("grey35");
// Dynamic-property keys that filtre_melees dispatches on. RANGEE holds a cell's row, SECTION marks
// the rotating-mêlée cells with "T" or "D", CHOIX holds the balancing choice 1 to 3, and CASE_F
// holds a forcing cell's position coded as 10 * line + column.
const char *RANGEE = "rangee_melee";
const char *SECTION = "section_melee";
const char *CHOIX = "choix_equilibrage";
const char *CASE_F = "case_forcage";

// The widest of `textes` in `police`, or `n` characters when that is wider.
int largeur_textes(const QFont &police, int n, const QStringList &textes)
{
    // The result starts from the width of `n` characters and grows to the widest text, plus 4
    // pixels of slack. For example, with n = 0 and one text 200 pixels wide, it returns 204.
    const QFontMetrics fm(police);
    int largeur = largeur_caracteres(police, n);
    for (const QString &t : textes)
        largeur = std::max(largeur, fm.horizontalAdvance(t));
    return largeur + 4;
}

// A cell `largeur` characters wide, or wider when one of the texts it may
// show (`textes`) needs it: the capitals of "1 joueur en IMPAIR" or
// "Quadrettes" take more than their count of "0".
QLabel *cellule(QWidget *parent, const QString &texte, const QFont &police, const QString &couleur,
                Qt::Alignment alignement, int largeur, const QStringList &textes = {})
{
    // Plain text, so that a name holding markup-like characters is shown as typed. The fixed width
    // keeps the columns of the stacked rows aligned whatever each row shows.
    auto *l = etiquette(parent, texte, police, couleur, IVOIRE);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(alignement | Qt::AlignVCenter);
    l->setFixedWidth(largeur_textes(police, largeur, textes));
    return l;
}

// What a cell of the mêlée panels may show, by the column of its proposal.
const QStringList NOMS_EQUIPES{QStringLiteral("Quadrettes"), QStringLiteral("Triplettes"), QStringLiteral("Doublettes")};
// Possible contents of the fifth column of the rotating-mêlée rows, so that its width fits the
// longer of the two.
const QStringList TEXTES_IMPAIR{QStringLiteral("IMPAIR"), QStringLiteral("1 joueur en IMPAIR")};

// Names, clubs and colours of the valid registration lines.
QList<QStringList> lignes_valides(const QList<QStringList> &listT)
{
    // Thin wrapper used by Button_solutionMT to feed only the valid lines to the formation
    // computation.
    return expurge_les_inscriptions_non_valides(listT);
}

// The chosen proposal of a rotating mêlée, "darkblue" on "lightblue" in the
// letter size and centred, takes the place of the prompt, "blue" italic on
// the panel; the panel grows to hold it.
void style_renseigne_QTD(QLabel *label, bool choix, int D)
{
    // Both states set font, colours, alignment and minimum width together, so switching back to
    // the prompt undoes every trace of a previous choice, including the 35-character minimum
    // width.
    label->setFont(choix ? arial(D) : arial(D - 2, false, true));
    colore(label, choix ? QStringLiteral("darkblue") : BLEU, choix ? QStringLiteral("lightblue") : IVOIRE);
    label->setAlignment(choix ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    label->setMinimumWidth(choix ? largeur_caracteres(arial(D), 35) : 0);
    // Activating the parent's layout and adjusting its size at once lets the panel take its new
    // width now rather than at the next layout pass.
    if (QWidget *panneau = label->parentWidget(); panneau && panneau->layout()) {
        panneau->layout()->activate();
        panneau->adjustSize();
    }
}

} // namespace

// ---- building ----

QWidget *Inscriptions::creation_support_equilibrage(QWidget *parent, const QString &fond)
{
    // The box is a grid. Row 0 holds the title over columns 0–1 and "Aide" at column 2. Rows 1 to
    // 3 each hold a radio button at column 0 and its text across columns 1–2. The background is
    // kept in m_fond_equilibrage so init_cases_choix_equilibrage can recolour the texts on it.
    const int D = m_c.config.DIM_LETTRE;
    m_fond_equilibrage = fond;
    auto *boite = new QFrame(parent);
    boite->setObjectName(QStringLiteral("support_frame_equilibrage"));
    // The selector is scoped by object name, so the border and background do not cascade to the
    // labels and buttons inside.
    boite->setStyleSheet(QStringLiteral("#support_frame_equilibrage { %1 border: 1px solid %2; }")
                             .arg(style_couleurs(QString(), fond), hex_x11("grey40")));
    auto *g = new QGridLayout(boite);
    g->setContentsMargins(4, 4, 4, 4);
    auto *aide = etiquette(boite, QStringLiteral("Aide"), arial(D - 2), IVOIRE, QStringLiteral("grey25"),
                           QStringLiteral("bouton_aide_equilibrage"));
    aide->setFrameStyle(QFrame::Panel | QFrame::Raised);
    aide->setCursor(Qt::PointingHandCursor);
    // Hover and click on "Aide" are handled by filtre_melees, which recognises it by its object
    // name.
    aide->installEventFilter(this);
    g->addWidget(aide, 0, 2, Qt::AlignRight | Qt::AlignTop);
    m_tit_selection_equilibre = etiquette(boite, QStringLiteral("Choix de l'équilibrage"), arial(D + 2),
                                          FG_CHOIX_EQUILIBRAGE, fond, QStringLiteral("tit_selection_equilibre"));
    // It also shows the chosen formula ("10  Quadrettes  et  2  Triplettes"):
    // room for the longest, so that the box never cuts it nor its choices;
    // emptied, it keeps its line.
    m_tit_selection_equilibre->setMinimumWidth(
        largeur_textes(arial(D + 2), 0, {QStringLiteral("88  Quadrettes  et  88  Triplettes")}));
    // Fixing the minimum height to the filled size lets titre_equilibrage empty the title without
    // the box losing a line.
    m_tit_selection_equilibre->setMinimumHeight(m_tit_selection_equilibre->sizeHint().height());
    g->addWidget(m_tit_selection_equilibre, 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    // Index k - 1 of both lists belongs to choice k. Clearing them first keeps a rebuilt panel
    // from keeping pointers to an older box's widgets.
    m_rb_equilibrage.clear();
    m_textes_equilibrage.clear();
    for (int k = 1; k <= 3; ++k) {
        auto *rb = new QRadioButton(boite);
        rb->setObjectName(QStringLiteral("rb_equilibrage_%1").arg(k));
        // The button and its text both carry the choice number. A left press on either reaches
        // Button_1_choix_equilibrage through the filter, which consumes it, so the check mark
        // changes only through init_cases_choix_equilibrage.
        rb->setProperty(CHOIX, k);
        rb->installEventFilter(this);
        // Texts come from cm::list_text_choix in choice order, the same list
        // init_cases_choix_equilibrage reads with choice - 1.
        auto *t = etiquette(boite, cm::list_text_choix().at(k - 1), arial(D), GRIS_CHOIX, fond,
                            QStringLiteral("texte_equilibrage_%1").arg(k));
        // The chosen text is drawn larger (init_cases_choix_equilibrage):
        // room across for it at that size, so that the box never cuts it.
        // Down, one row is always at that size and two smaller, whichever
        // is chosen: the box keeps its height.
        t->setMinimumWidth(largeur_textes(arial(D + 2), 22, {t->text()}));
        t->setProperty(CHOIX, k);
        t->installEventFilter(this);
        g->addWidget(rb, k, 0);
        g->addWidget(t, k, 1, 1, 2);
        m_rb_equilibrage.append(rb);
        m_textes_equilibrage.append(t);
    }
    return boite;
}

QVBoxLayout *Inscriptions::creation_cadre_panneau_melees(const QString &nom)
{
    // Only one mêlée panel exists at a time. It is a child of the window but is not added to the
    // window's layout, so place_panneau_melees positions it by hand.
    m_panneau_melees = new QFrame(this);
    m_panneau_melees->setObjectName(nom);
    m_panneau_melees->setStyleSheet(QStringLiteral("#%1 { %2 border: 2px groove %3; }")
                                        .arg(nom, style_couleurs(QString(), IVOIRE), hex_x11("grey50")));
    // A click on its background, its titles or the count (which pass the
    // click on to it) closes the bank pick table.
    m_panneau_melees->installEventFilter(this);
    auto *v = new QVBoxLayout(m_panneau_melees);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(3);
    return v;
}

QWidget *Inscriptions::creation_titre_panneau_melees(const QString &texte)
{
    const int D = m_c.config.DIM_LETTRE;
    // A title line whose middle label, m_lb_nb_joueurs, is rewritten by the recence_* methods with
    // the count of valid registrations.
    auto *titre = new QWidget(m_panneau_melees);
    auto *h = new QHBoxLayout(titre);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    h->addWidget(etiquette(titre, texte, arial(D + 2), QStringLiteral("grey25"), IVOIRE));
    m_lb_nb_joueurs = etiquette(titre, QStringLiteral("0"), arial(D + 2), BLEU, IVOIRE,
                                QStringLiteral("lb_nb_joueurs_gestion_melees"));
    h->addWidget(m_lb_nb_joueurs);
    h->addWidget(etiquette(titre, QStringLiteral(" joueurs"), arial(D + 2), QStringLiteral("grey25"), IVOIRE));
    h->addStretch(1);
    return titre;
}

// Builds the simple-mêlée panel: balancing box, title, then three preferences of two rows each.
// The row index 2 * s + r gives 0–1 Quadrettes, 2–3 Triplettes and 4–5 Doublettes, with the odd
// row of each pair marked "(avec IMPAIR)". That is the order recence_solutions_melees_simples
// fills them in.
void Inscriptions::creation_tableau_gestion_melees()
{
    const int D = m_c.config.DIM_LETTRE;
    QVBoxLayout *v = creation_cadre_panneau_melees(QStringLiteral("tableau_gestion_melees"));
    m_support_equilibrage = creation_support_equilibrage(m_panneau_melees, QStringLiteral("grey70"));
    // The prompt shown under the title while a proposal is pointed at: the
    // title's row holds its line too, and the box its width, so that the
    // title, which names the preference just clicked, and the balancing
    // texts stay whole. The box's rows close up a little for it: the panel
    // keeps its height, which a small screen's forcing table leaves just
    // room for.
    if (auto *g = qobject_cast<QGridLayout *>(m_support_equilibrage->layout())) {
        // invite_suite creates the prompt on first call. Its size hint reserves the height
        // Enter_solution needs when it shows the prompt just under the title, and the width it
        // needs across the box.
        const QSize invite = invite_suite()->sizeHint();
        g->setRowMinimumHeight(0, m_tit_selection_equilibre->sizeHint().height() + invite.height());
        g->setVerticalSpacing(4);
        const QMargins m = g->contentsMargins();
        m_support_equilibrage->setMinimumWidth(invite.width() + m.left() + m.right() + 2);
    }
    v->addWidget(m_support_equilibrage);
    v->addWidget(creation_titre_panneau_melees(QStringLiteral(" Mêlées ")));

    const QStringList sections{QStringLiteral("Préférence Quadrettes"), QStringLiteral("Préférence Triplettes"),
                               QStringLiteral("Préférence Doublettes")};
    m_rangees_melees.clear();
    for (int s = 0; s < 3; ++s) {
        v->addWidget(etiquette(m_panneau_melees, sections.at(s), arial(D), GRIS_TITRE, IVOIRE));
        for (int r = 0; r < 2; ++r) {
            // RANGEE stores this 0–5 index on each cell, and Enter_solution and the click handler
            // use it to index m_rangees_melees directly.
            const int rangee = 2 * s + r;
            auto *ligne = new QWidget(m_panneau_melees);
            ligne->setObjectName(QStringLiteral("rangee_melee_%1").arg(rangee));
            auto *lh = new QHBoxLayout(ligne);
            lh->setContentsMargins(0, 0, 0, 0);
            lh->setSpacing(2);
            QList<QLabel *> cases;
            for (int c = 0; c < 4; ++c) {
                // Even columns hold counts (red, right-aligned, 4 characters). Odd columns hold
                // team kinds (blue, left-aligned, 10 characters, widened to fit the longest kind
                // name).
                auto *l = cellule(ligne, QString(), arial(D), c % 2 == 0 ? ROUGE : BLEU,
                                  c % 2 == 0 ? Qt::AlignRight : Qt::AlignLeft, c % 2 == 0 ? 4 : 10,
                                  c % 2 == 0 ? QStringList() : NOMS_EQUIPES);
                l->setObjectName(QStringLiteral("case_melee_%1_%2").arg(rangee).arg(c));
                l->setProperty(RANGEE, rangee);
                l->installEventFilter(this);
                lh->addWidget(l);
                cases.append(l);
            }
            if (r == 1)
                lh->addWidget(etiquette(ligne, QStringLiteral(" (avec IMPAIR)"), arial(D - 2, false),
                                        QStringLiteral("grey60"), IVOIRE));
            lh->addStretch(1);
            v->addWidget(ligne);
            m_rangees_melees.append(cases);
        }
    }
    // The note belongs to the window, not the panel; place_panneau_melees puts it just above the
    // panel.
    m_label_nb_mini = etiquette(this, QStringLiteral("Minimum 6 équipes"), arial(D), QStringLiteral("grey10"),
                                COUL_FOND_ECRAN, QStringLiteral("label_nb_mini"));
    // Shows the stored balancing in the box. If the stored config and definitions disagree, this
    // also records the choice.
    init_cases_choix_equilibrage(cm::choix_equilibrage(m_c.config.equilibrage));
}

// Builds the rotating-mêlée panel: title and prompt, a grey mask telling that the Quadrettes
// preference is not offered, then Triplettes and Doublettes with three rows each, and the
// balancing box last. Row index 3 * s + r matches recence_solutions_melees_tournantes.
void Inscriptions::creation_tableau_gestion_melees_tournantes()
{
    const int D = m_c.config.DIM_LETTRE;
    QVBoxLayout *v = creation_cadre_panneau_melees(QStringLiteral("tableau_gestion_melees_MT"));
    v->addWidget(creation_titre_panneau_melees(QStringLiteral("Mêlées Tournantes ")));
    m_label_renseigne_QTD = etiquette(m_panneau_melees,
                                      QStringLiteral("\"Clic\" ci-dessous pour sélectionner la Préférence"),
                                      arial(D - 2, false, true), BLEU, IVOIRE, QStringLiteral("label_renseigne_QTD"));
    v->addWidget(m_label_renseigne_QTD);

    auto *masque = etiquette(m_panneau_melees,
                             QStringLiteral("Préférence Quadrettes\n\nCompte tenu de sa spéficité ce concours\n"
                                            "n'est pas retenu (sauf insistance) ...\n")
                                 + QStringLiteral("car beaucoup trop de redondences").toUpper(),
                             arial(D - 2), IVOIRE, QStringLiteral("grey35"), QStringLiteral("masque_quadrettes"));
    masque->setAlignment(Qt::AlignCenter);
    v->addWidget(masque);
    m_rangees_melees.clear();
    const QStringList sections{QStringLiteral("Préférence Triplettes"), QStringLiteral("Préférence Doublettes")};
    // Column widths in characters: counts at 0 and 2, kind names at 1 and 3, and the wider IMPAIR
    // text at 4.
    const QList<int> largeurs{4, 9, 4, 9, 16};
    for (int s = 0; s < 2; ++s) {
        v->addWidget(etiquette(m_panneau_melees, sections.at(s), arial(D), GRIS_TITRE, IVOIRE));
        for (int r = 0; r < 3; ++r) {
            auto *ligne = new QWidget(m_panneau_melees);
            auto *lh = new QHBoxLayout(ligne);
            lh->setContentsMargins(0, 0, 0, 0);
            lh->setSpacing(2);
            QList<QLabel *> cases;
            for (int c = 0; c < 5; ++c) {
                const bool nombre = c == 0 || c == 2;
                auto *l = cellule(ligne, QString(), arial(D - 2), nombre ? ROUGE : BLEU,
                                  nombre ? Qt::AlignRight : Qt::AlignLeft, largeurs.at(c),
                                  nombre ? QStringList() : (c == 4 ? TEXTES_IMPAIR : NOMS_EQUIPES));
                l->setObjectName(QStringLiteral("case_MT_%1_%2_%3").arg(s == 0 ? "T" : "D").arg(r).arg(c));
                // These cells carry SECTION and a RANGEE of 0–2 counted within their section.
                // filtre_melees sends their clicks to Button_solutionMT and keeps them out of
                // Enter_solution, which indexes the rows by RANGEE alone.
                l->setProperty(SECTION, s == 0 ? QStringLiteral("T") : QStringLiteral("D"));
                l->setProperty(RANGEE, r);
                l->installEventFilter(this);
                lh->addWidget(l);
                cases.append(l);
            }
            lh->addStretch(1);
            v->addWidget(ligne);
            m_rangees_melees.append(cases);
        }
    }
    // The grey90 background differs from the simple panel's grey70. init_cases_choix_equilibrage
    // recolours the texts on whichever background was stored.
    m_support_equilibrage = creation_support_equilibrage(m_panneau_melees, QStringLiteral("grey90"));
    v->addWidget(m_support_equilibrage);
    m_label_nb_mini = etiquette(this, QStringLiteral("Minimum 11 joueurs "), arial(D), QStringLiteral("grey10"),
                                COUL_FOND_ECRAN, QStringLiteral("label_nb_mini_MT"));
    // Only the rotating panel's note gets the filter, so only it shows the explanation of
    // Enter_label_nb_mini_MT on hover.
    m_label_nb_mini->installEventFilter(this);
    // The balancing stays in view once its box is gone (first valid registration).
    m_label_rappel_equilibrage = etiquette(this, m_c.config.equilibrage, arial(12), BLEU, COUL_FOND_ECRAN,
                                           QStringLiteral("label_rappel_equilibrage"));
    m_label_rappel_equilibrage->setTextFormat(Qt::PlainText);
    m_label_rappel_equilibrage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label_rappel_equilibrage->setMinimumWidth(largeur_caracteres(m_label_rappel_equilibrage->font(), 22));
    init_cases_choix_equilibrage(cm::choix_equilibrage(m_c.config.equilibrage));
}

// Does nothing until a panel exists. The panel goes at x = 10, 20 pixels above the grid but not
// above y = 150, then moves up to clear the legend and finally below SUITE. For example, with the
// grid at 300, y is 280. With a 500-pixel panel and the legend at 700, y is capped to 196. The
// SUITE rule runs last and takes precedence.
void Inscriptions::place_panneau_melees()
{
    if (!m_panneau_melees)
        return;
    // The window's layout is activated first so the grid's mapped position reflects the latest
    // layout, for example after ouvre_rangee_suite.
    layout()->activate();
    m_panneau_melees->adjustSize();
    const QPoint grille = m_grille->mapTo(this, QPoint(0, 0));
    int y = std::max(grille.y() - 20, 150);
    // When the forcing table pushes the grid down, the panel still ends above
    // the legend at the bottom left.
    int legende = height();
    // Only direct children named "legende_edition" count. With none, the limit stays the window's
    // height.
    for (const QLabel *l : findChildren<QLabel *>(QStringLiteral("legende_edition"), Qt::FindDirectChildrenOnly))
        legende = std::min(legende, l->y());
    y = std::min(y, legende - 4 - m_panneau_melees->height());
    // Nor does it reach over SUITE, which stands above the grid's left edge.
    if (m_ButtonOK_suite && m_ButtonOK_suite->isVisible()) {
        const QRect suite(m_ButtonOK_suite->mapTo(this, QPoint(0, 0)), m_ButtonOK_suite->size());
        // SUITE pushes the panel down only when it overlaps horizontally (its left edge within the
        // panel's width from x = 10) and reaches as low as the panel's top.
        if (suite.left() <= 10 + m_panneau_melees->width() && suite.bottom() >= y)
            y = suite.bottom() + 3;
    }
    m_panneau_melees->move(10, y);
    m_panneau_melees->show();
    m_panneau_melees->raise();
    // The grid, centred, would lie under the panel on a narrow screen: it then
    // stands right of the panel (as far as the window allows), so that its
    // Rang column, where lines are struck out, stays free.
    const int bord = m_panneau_melees->geometry().right() + 10;
    if (grille.x() < bord) {
        const QMargins m = m_grille->contentsMargins();
        // The new left margin is the panel edge, capped to what the window's width leaves beside
        // the grid's content. For example, with the edge at 400, a window 1200 wide and a grid
        // 1000 wide with no margin, the margin is min(400, 200) = 200.
        const int marge = std::min(bord, std::max(0, width() - (m_grille->width() - m.left())));
        m_grille->setContentsMargins(marge, m.top(), m.right(), m.bottom());
        layout()->setAlignment(m_grille, Qt::AlignLeft);
        layout()->activate();
    }
    // So does the count of valid lines above the grid, centred in the header.
    if (QWidget *compte = m_label_nb_inscriptions_valides ? m_label_nb_inscriptions_valides->parentWidget() : nullptr) {
        // The count sits centred, so a left margin of m moves its widget left by m/2 and its
        // content right by m/2. Adding back half the current margin recovers its margin-free
        // position x0. A margin of 2 * (bord - x0) then puts its content at the panel edge, and
        // repeated calls give the same result.
        const int x = compte->mapTo(this, QPoint(0, 0)).x() + compte->contentsMargins().left() / 2;
        if (x < bord) {
            compte->setContentsMargins(2 * (bord - x), 0, 0, 0);
            layout()->activate();
        }
    }
    m_label_nb_mini->adjustSize();
    // The note is placed after the panel's final y, 4 pixels above it.
    m_label_nb_mini->move(10, y - m_label_nb_mini->height() - 4);
    m_label_nb_mini->show();
    if (m_label_rappel_equilibrage) {
        // Beside the note, on the same line above the panel.
        m_label_rappel_equilibrage->adjustSize();
        // Placed after the note has its size, since its x depends on the note's right edge.
        m_label_rappel_equilibrage->move(m_label_nb_mini->geometry().right() + 12,
                                         y - m_label_rappel_equilibrage->height() - 4);
        m_label_rappel_equilibrage->show();
    }
}

void Inscriptions::Enter_label_nb_mini_MT(bool entre)
{
    // Any previous message is deleted first, so a Leave only removes it and repeated Enters never
    // stack messages. Deleting an empty guarded pointer does nothing.
    delete m_msg_nb_mini.data();
    if (!entre || !m_label_nb_mini)
        return;
    const QString texte = QStringLiteral("Le nombre de parties proposés s'avère à priori \"élevé\"\n"
                                         "Cependant il autorise un nombre maximun de parties\n"
                                         "procurant ainsi plus de satisfactions malgré les \n"
                                         "redondences d'adversaires. C'est vous qui voyez ...");
    // The message is a child of the window and drawn over everything, just below the note's bottom
    // edge.
    m_msg_nb_mini = etiquette(this, texte, Polices::helvetica(m_c.config.DIM_LETTRE - 2), QStringLiteral("black"),
                              COUL_FOND_ECRAN, QStringLiteral("msg_nb_mini_MT"));
    m_msg_nb_mini->setTextFormat(Qt::PlainText);
    m_msg_nb_mini->adjustSize();
    const QRect note = m_label_nb_mini->geometry();
    m_msg_nb_mini->move(note.left(), note.bottom() + 2);
    m_msg_nb_mini->show();
    m_msg_nb_mini->raise();
}

// ---- refresh ----

void Inscriptions::maj_panneau_melees()
{
    // A read-only window leaves the panel as it was.
    if (!m_panneau_melees || m_lecture_seule)
        return;
    const int n = m_etat->nb_inscriptions_valides();
    // Solutions are recomputed only when the count of valid registrations changes. Once the panel
    // has been filled (m_nb_panneau >= 0), such a change also drops the previous choice. At the
    // first fill, only a simple mêlée's title is set for the count.
    if (n != m_nb_panneau) {
        if (m_nb_panneau >= 0)
            oublie_choix_melees();
        else if (!m_c.config.melee_tournante())
            titre_equilibrage(n == 0);
        m_nb_panneau = n;
        if (m_c.config.melee_tournante())
            recence_solutions_melees_tournantes();
        else
            recence_solutions_melees_simples();
    }
    // The balancing can be chosen only before the first valid registration.
    for (QRadioButton *rb : m_rb_equilibrage) {
        rb->setEnabled(n == 0);
        rb->setCursor(n == 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    for (QLabel *t : m_textes_equilibrage)
        t->setCursor(n == 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A simple mêlée always shows the box. A rotating one hides it from the first valid
    // registration; m_label_rappel_equilibrage then shows the balancing.
    m_support_equilibrage->setVisible(!m_c.config.melee_tournante() || n == 0);
}

// Clears both kinds of choice and the computed formation lines, restores the prompt and title,
// disables the Forçage menu and closes an open forcing table. Each of these gates the next step,
// so none may stay from a count that no longer holds.
void Inscriptions::oublie_choix_melees()
{
    m_choix_melee.reset();
    m_choix_MT.reset();
    m_tot_list_formation.clear();
    if (m_label_renseigne_QTD) {
        m_label_renseigne_QTD->setText(QStringLiteral("\"Clic\" ci-dessous pour sélectionner la Préférence"));
        style_renseigne_QTD(m_label_renseigne_QTD, false, m_c.config.DIM_LETTRE);
    }
    if (m_tit_selection_equilibre && !m_c.config.melee_tournante())
        titre_equilibrage(m_etat->nb_inscriptions_valides() == 0);
    if (m_fileMenu_FORCAGE)
        m_fileMenu_FORCAGE->setEnabled(false);
    // config_FORCAGE_NON ends with maj_suite, so SUITE also reflects the cleared choices.
    if (m_forcage)
        config_FORCAGE_NON();
}

void Inscriptions::titre_equilibrage(bool libre)
{
    if (!m_tit_selection_equilibre)
        return;
    // With no choice free, the title is emptied but keeps its line, thanks to its minimum height.
    // Its foreground turns red until Button_1_commande_suite_pour_tirage_melees writes a formula
    // there.
    m_tit_selection_equilibre->setText(libre ? QStringLiteral("Choix de l'équilibrage") : QString());
    colore(m_tit_selection_equilibre, libre ? FG_CHOIX_EQUILIBRAGE : ROUGE, QString());
}

void Inscriptions::recence_solutions_melees_simples()
{
    const int n = m_etat->nb_inscriptions_valides();
    m_lb_nb_joueurs->setText(QString::number(n));
    // The code reads six rows with at(), so cm::rangees_melees_simples must return at least six
    // for any count, including zero.
    m_rangees_simples = cm::rangees_melees_simples(n);
    for (int r = 0; r < 6; ++r) {
        const cm::RangeeMelee &rangee = m_rangees_simples.at(r);
        const QStringList textes{QString::number(rangee.premier), rangee.libelle1, QString::number(rangee.second),
                                 rangee.libelle2};
        for (int c = 0; c < 4; ++c) {
            QLabel *l = m_rangees_melees[r][c];
            l->setText(textes.at(c));
            // A row that is not active is disabled with an arrow cursor. Enter_solution tests the
            // enabled state, and the click handler tests active() again.
            l->setEnabled(rangee.active());
            l->setCursor(rangee.active() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }
}

void Inscriptions::recence_solutions_melees_tournantes()
{
    const int n = m_etat->nb_inscriptions_valides();
    m_lb_nb_joueurs->setText(QString::number(n));
    // Both lists are read at rows 0–2 and must hold at least three proposals. Button_solutionMT
    // reads them again, so they must stay in step with the cells.
    m_propositions_T = cm::propositions_MT_T(n);
    m_propositions_D = cm::propositions_MT_D(n);
    for (int s = 0; s < 2; ++s)
        for (int r = 0; r < 3; ++r) {
            const PropositionMT &p = (s == 0 ? m_propositions_T : m_propositions_D)[r];
            const QStringList textes{QString::number(p.nb1), p.libelle1, QString::number(p.nb2), p.libelle2,
                                     p.texte_impair};
            for (int c = 0; c < 5; ++c) {
                QLabel *l = m_rangees_melees[3 * s + r][c];
                l->setText(textes.at(c));
                // Cells of a proposal not offered are disabled, but Button_solutionMT still
                // receives their clicks; cm::choix_MT decides whether they give a choice.
                l->setEnabled(p.est_proposee());
                l->setCursor(p.est_proposee() ? Qt::PointingHandCursor : Qt::ArrowCursor);
            }
        }
}

// ---- choosing ----

void Inscriptions::Button_1_commande_suite_pour_tirage_melees(int rangee)
{
    // While the forcing table is open, a click on a row only closes it, with the forced names
    // dropped. A second click then chooses.
    if (m_forcage) {
        config_FORCAGE_NON();
        return;
    }
    if (rangee < 0 || rangee >= 6 || !m_rangees_simples.at(rangee).active())
        return;
    const cm::RangeeMelee &choix = m_rangees_simples.at(rangee);
    try {
        // The choice is recorded before any state changes. If recording throws, the previous
        // choice, title and menu stay as they were and the error is shown.
        cm::enregistre_choix(m_P, choix);
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
        return;
    }
    m_choix_melee = choix;
    // The title now names the formula. config_FORCAGE_OUI requires this text to be non-empty.
    m_tit_selection_equilibre->setText(choix.texte());
    colore(m_tit_selection_equilibre, FG_CHOIX_EQUILIBRAGE, QString());
    if (m_fileMenu_FORCAGE)
        m_fileMenu_FORCAGE->setEnabled(true);
    // The hint that asked for a preference has been answered.
    delete m_label_msg_forcage.data();
    // Recomputes SUITE's state now that m_choix_melee is set.
    maj_suite();
}

void Inscriptions::Button_solutionMT(const QString &preference, int rangee)
{
    // Rows are 0–2 within a preference. Any preference other than "T" reads the Doublettes list.
    if (rangee < 0 || rangee > 2)
        return;
    const PropositionMT &p = (preference == QLatin1String("T") ? m_propositions_T : m_propositions_D)[rangee];
    const std::optional<cm::ChoixMT> choix = cm::choix_MT(preference, rangee, p);
    if (!choix)
        return;
    // The count is refreshed before the valid lines are read, so the computation and the choice
    // see the same registrations.
    m_etat->compte_nb_inscriptions_valides();
    const QList<QStringList> valides = lignes_valides(m_etat->listT());
    try {
        // The lines are computed even before the choice is known to be sufficient. If computing
        // throws, the previous choice and lines stay in force.
        m_tot_list_formation = calcul_lines_MT_ABC_preferences_T_ou_D::calcul_lines_A_B_C(
            int(valides.size()), choix->comptes(), valides, cm::lettre_equilibrage(m_c.config.equilibrage),
            preference == QLatin1String("T") ? QStringLiteral("Triplettes") : QStringLiteral("Doublettes"));
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
        return;
    }
    // An insufficient choice clears m_choix_MT, which suite_melee_tournante requires. The freshly
    // computed lines stay, but nothing can hand them over until a sufficient choice is made.
    if (!choix->suffisant()) {
        m_choix_MT.reset();
        m_label_renseigne_QTD->setText(QString());
        maj_suite();
        return;
    }
    m_choix_MT = choix;
    // Both preferences record the size they play, so that `formation` never goes stale.
    m_c.dico_definitions[dc::cle::formation] = choix->formation();
    try {
        dc::enregistre_definitions(m_P, m_c.dico_definitions);
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
    }
    m_label_renseigne_QTD->setText(cm::texte_choix_MT(p));
    style_renseigne_QTD(m_label_renseigne_QTD, true, m_c.config.DIM_LETTRE);
    maj_suite();
}

void Inscriptions::init_cases_choix_equilibrage(int choix)
{
    const int D = m_c.config.DIM_LETTRE;
    // The k <= size bound tolerates a box not yet built. Checked state, size and colour are all
    // set for every row, so a previous choice leaves no trace.
    for (int k = 1; k <= 3 && k <= m_rb_equilibrage.size(); ++k) {
        m_rb_equilibrage[k - 1]->setChecked(k == choix);
        QLabel *t = m_textes_equilibrage[k - 1];
        t->setFont(arial(k == choix ? D + 2 : D - 4));
        // X11 "grey" cannot be read on the box's grey: the choices not taken
        // are a darker grey.
        colore(t, k == choix ? BLEU : GRIS_CHOIX, m_fond_equilibrage);
    }
    // `choix` must be 1–3 here, since at() is read with choix - 1 whatever the number of buttons.
    const QString texte = cm::list_text_choix().at(choix - 1);
    if (m_label_rappel_equilibrage)
        m_label_rappel_equilibrage->setText(texte);
    // When config and saved definitions already hold this text, nothing is written and
    // reglages_changes is not called. Rebuilding a panel therefore touches no stored state.
    if (texte == m_c.config.equilibrage
        && dc::texte(m_c.dico_definitions, dc::cle::equilibrage_melees) == texte)
        return;
    m_c.config.equilibrage = texte;
    m_c.dico_definitions[dc::cle::equilibrage_melees] = texte;
    // m_etat may not exist yet when a panel builder calls this, hence the test.
    if (m_etat)
        m_etat->reglages_changes();
    try {
        dc::enregistre_definitions(m_P, m_c.dico_definitions);
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
    }
}

// After the first valid registration, a click re-applies the stored choice, restoring the marks
// and sizes the click may have disturbed.
void Inscriptions::Button_1_choix_equilibrage(int choix)
{
    if (m_etat->nb_inscriptions_valides() == 0)
        init_cases_choix_equilibrage(choix);
    else
        init_cases_choix_equilibrage(cm::choix_equilibrage(m_c.config.equilibrage));
}

void Inscriptions::affiche_Aide_choix_equilibrage()
{
    static const QString texte = QStringLiteral(
        "AIDE CHOIX Équilibrage\n\n"
        "La spécialité d'un joueur est indiquée par un caractère tapé devant son nom :\n"
        "  * (astérisque) pour Féminin\n"
        "  : (deux points) pour Pointeur\n"
        "  ! (point d'exclamation) pour Tireur\n\n"
        "Ces caractères ne sont utiles que pour des inscription sans LECTEUR ni d'INSCRIPTION par CLIC.\n"
        "Les joueurs sans spécialité ne reçoivent aucun caractère.\n\n"
        "Clic pour fermer");
    // Each pair names a word of the text and the style PageAide highlights it with.
    const QList<QPair<QString, QString>> mots{{QStringLiteral("AIDE CHOIX Équilibrage"), QStringLiteral("rouge12")},
                         {QStringLiteral("Clic pour fermer"), QStringLiteral("rouge12")},
                         {QStringLiteral("Féminin"), QStringLiteral("rouge12")},
                         {QStringLiteral("*"), QStringLiteral("rouge12")},
                         {QStringLiteral("Tireur"), QStringLiteral("bleu12")},
                         {QStringLiteral("!"), QStringLiteral("bleu12")},
                         {QStringLiteral("Pointeur"), QStringLiteral("orange12")},
                         {QStringLiteral(":"), QStringLiteral("orange12")}};
    // Assigning a new page destroys any previous one held by the unique pointer, so only one
    // balancing help is open.
    m_page_aide_equilibrage = std::make_unique<PageAide>(this, couleur_fond(), mots, 15, 64, texte, 55, 11);
    m_page_aide_equilibrage->allume_txt_aide();
}

// ---- events of the panels and the forcing table ----

QLabel *Inscriptions::invite_suite()
{
    // Created on first use as a hidden child of the window, so the panel builder can measure it
    // before it is ever shown.
    if (!m_label_msg_avertit) {
        // One line under the balancing box's title, two points smaller than
        // the panel's letters: on two lines the box would grow taller than a
        // small screen's forcing table leaves room for.
        m_label_msg_avertit = etiquette(this,
                                        QStringLiteral("Après  sélection  de  votre  choix, "
                                                       "poursuivre avec le bouton SUITE"),
                                        arial(m_c.config.DIM_LETTRE - 2), IVOIRE, GRIS_TITRE,
                                        QStringLiteral("label_msg_avertit_pour_passer_a_la_suite"));
        m_label_msg_avertit->hide();
    }
    return m_label_msg_avertit;
}

void Inscriptions::Enter_solution(QObject *cellule, bool entre)
{
    // Only simple-mêlée cells reach here: filtre_melees excludes cells that carry SECTION.
    // Disabled rows, and RANGEE values outside the stored rows, are ignored.
    const int r = cellule->property(RANGEE).toInt();
    if (r < 0 || r >= m_rangees_melees.size() || !m_rangees_melees[r][0]->isEnabled())
        return;
    // The hovered row's kind names turn red, and the prompt says what comes next.
    for (int c : {1, 3})
        colore(m_rangees_melees[r][c], entre ? ROUGE : BLEU, IVOIRE);
    if (entre) {
        invite_suite()->adjustSize();
        const QRect titre = m_tit_selection_equilibre->geometry();
        // The title's geometry is in the box's coordinates, so its bottom-left is mapped from the
        // box to the window to put the prompt one pixel under it.
        m_label_msg_avertit->move(m_support_equilibrage->mapTo(this, QPoint(titre.left(), titre.bottom() + 1)));
        m_label_msg_avertit->show();
        m_label_msg_avertit->raise();
    } else if (m_label_msg_avertit && !m_forcage) {
        m_label_msg_avertit->hide();
    }
}

// The order of tests matters. Hover events return false so the widgets still get them. A press on
// the panel's own background closes the click-entry table and still returns false. Only
// left-button presses and double clicks go further. The checks then run through the help, the
// balancing texts, the forcing cells and finally the mêlée cells.
bool Inscriptions::filtre_melees(QObject *objet, QEvent *event)
{
    const QEvent::Type t = event->type();
    if ((t == QEvent::Enter || t == QEvent::Leave) && objet == m_label_nb_mini) {
        Enter_label_nb_mini_MT(t == QEvent::Enter);
        return false;
    }
    if ((t == QEvent::Enter || t == QEvent::Leave) && objet->property(RANGEE).isValid()
        && !objet->property(SECTION).isValid()) {
        Enter_solution(objet, t == QEvent::Enter);
        return false;
    }
    if ((t == QEvent::Enter || t == QEvent::Leave) && objet->objectName() == QLatin1String("bouton_aide_equilibrage")) {
        // "Aide" sinks under the pointer.
        auto *aide = static_cast<QLabel *>(objet);
        const bool entre = t == QEvent::Enter;
        aide->setFrameStyle(QFrame::Panel | (entre ? QFrame::Sunken : QFrame::Raised));
        colore(aide, entre ? QStringLiteral("yellow") : IVOIRE, entre ? QStringLiteral("grey5") : QStringLiteral("grey25"));
        return false;
    }
    if (t == QEvent::MouseButtonPress && objet == m_panneau_melees) {
        fermer_tableau_saisie_des_inscriptions_par_clic();
        return false;
    }
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick)
        return false;
    if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return false;
    if (objet->objectName() == QLatin1String("bouton_aide_equilibrage")) {
        affiche_Aide_choix_equilibrage();
        return true;
    }
    const QVariant choix = objet->property(CHOIX);
    if (choix.isValid()) {
        Button_1_choix_equilibrage(choix.toInt());
        return true;
    }
    // Forcing cells answer only while a table exists; their code decodes as line = code / 10 and
    // column = code % 10, which holds only for fewer than ten columns. A double click arrives
    // after a press, so it first triggers clic and then double_clic.
    const QVariant forcage = objet->property(CASE_F);
    if (forcage.isValid() && m_forcage) {
        const int l = forcage.toInt() / 10;
        const int c = forcage.toInt() % 10;
        if (t == QEvent::MouseButtonDblClick)
            m_forcage->double_clic(l, c);
        else
            m_forcage->clic(l, c);
        dessine_table_forcage();
        return true;
    }
    const QVariant rangee = objet->property(RANGEE);
    // Mêlée cells answer only a press. A double click returns false here, so one double click
    // never makes two choices.
    if (!rangee.isValid() || t != QEvent::MouseButtonPress)
        return false;
    const QVariant section = objet->property(SECTION);
    if (section.isValid())
        Button_solutionMT(section.toString(), rangee.toInt());
    else
        Button_1_commande_suite_pour_tirage_melees(rangee.toInt());
    return true;
}

// ---- forcing ----

void Inscriptions::creation_menu_forcage()
{
    // Created disabled. Button_1_commande_suite_pour_tirage_melees enables it once a simple-mêlée
    // preference is chosen, and oublie_choix_melees disables it again. The cast assumes the menu
    // frame's layout is a QHBoxLayout.
    m_fileMenu_FORCAGE = bouton_menu(QStringLiteral("Forçage"), QStringLiteral("fileMenu_FORCAGE"), 9);
    QMenu *menu = m_fileMenu_FORCAGE->menu();
    connect(entree(menu, QStringLiteral("OUI "), QStringLiteral("action_forcage_oui")), &QAction::triggered, this,
            &Inscriptions::config_FORCAGE_OUI);
    connect(entree(menu, QStringLiteral("NON "), QStringLiteral("action_forcage_non")), &QAction::triggered, this,
            &Inscriptions::config_FORCAGE_NON);
    connect(entree(menu, QStringLiteral("Aide "), QStringLiteral("action_forcage_aide")), &QAction::triggered, this,
            &Inscriptions::Aide_FORCAGE);
    m_fileMenu_FORCAGE->setEnabled(false);
    static_cast<QHBoxLayout *>(m_frame_menu->layout())->addWidget(m_fileMenu_FORCAGE);
}

void Inscriptions::config_FORCAGE_OUI()
{
    // The menu's popup took the pointer off the button: its hint goes.
    delete m_label_msg_forcage.data();
    // Requires a simple-mêlée choice whose formula is shown in the title, and no table already
    // open. A rotating mêlée never sets m_choix_melee, so OUI does nothing there.
    if (!m_choix_melee || m_tit_selection_equilibre->text().isEmpty() || m_forcage)
        return;
    // The table is sized by the chosen case and formula. m_WN stays disabled until
    // config_FORCAGE_NON re-enables it.
    m_forcage = std::make_unique<TableForcage>(m_choix_melee->cas, m_choix_melee->formule());
    creation_frame_forcage_ajout_noms();
    m_WN->setEnabled(false);
    maj_suite();
}

void Inscriptions::hint_forcage(bool montre)
{
    // Every call first removes the previous hint, so hiding is just a call with false.
    delete m_label_msg_forcage.data();
    if (!montre || !m_fileMenu_FORCAGE)
        return;
    // Once a preference is chosen the button is enabled and asks for nothing.
    const QString texte = m_forcage                           ? QStringLiteral("Forçage ACTIF ")
                          : m_c.config.jeu_de_cartes()      ? QStringLiteral("Forçage INACTIF ")
                          : m_fileMenu_FORCAGE->isEnabled() ? QString()
                                                            : QStringLiteral("Il faut sélectionner une Préférence\n"
                                                                             "Quadrettes ou Triplettes ou Doublettes");
    if (texte.isEmpty())
        return;
    m_label_msg_forcage = indice_sous_menu(m_fileMenu_FORCAGE, texte, QStringLiteral("label_msg_forcage"),
                                           Polices::helvetica(m_c.config.DIM_LETTRE - 2));
}

void Inscriptions::config_FORCAGE_NON()
{
    delete m_label_msg_forcage.data();
    // The table's state goes with the unique pointer, so the forced names are lost. The frame is
    // deleted later because "Fermer", inside it, calls this method from its own clicked signal.
    // The pointer is nulled at once so dessine_table_forcage sees no table.
    m_forcage.reset();
    if (m_frame_forcage)
        m_frame_forcage->deleteLater();
    m_frame_forcage = nullptr;
    m_cases_forcage.clear();
    // Shrinking SUITE's row back re-places the mêlée panel through ouvre_rangee_suite.
    ouvre_rangee_suite(0);
    m_WN->setEnabled(true);
    maj_suite();
}

// SUITE's row of the header grows while the forcing table is open, so that
// the table stands above SUITE, below the bank's name and clear of the count.
void Inscriptions::ouvre_rangee_suite(int hauteur)
{
    // Without a widget named "espace_suite", nothing changes and the panel is not re-placed.
    auto *espace = findChild<QWidget *>(QStringLiteral("espace_suite"));
    if (!espace)
        return;
    espace->setMinimumHeight(hauteur);
    // The spacer's own layout is activated before the window's, so the window's pass already sees
    // the new height. place_panneau_melees can then measure the shifted grid.
    espace->parentWidget()->layout()->activate();
    layout()->activate();
    place_panneau_melees();
}

void Inscriptions::creation_frame_forcage_ajout_noms()
{
    const int D = m_c.config.DIM_LETTRE;
    // The table covers the header: the unpaid hint beside SUITE goes.
    delete m_msg_impayes.data();
    m_frame_forcage = new QFrame(this);
    m_frame_forcage->setObjectName(QStringLiteral("frame_forcage"));
    m_frame_forcage->setAutoFillBackground(true);
    colore(m_frame_forcage, GRIS_TITRE, COUL_FOND_ECRAN);
    auto *v = new QVBoxLayout(m_frame_forcage);
    v->setContentsMargins(4, 4, 4, 4);
    m_titre_forcage = etiquette(m_frame_forcage,
                                QStringLiteral("FORÇAGE DE NOM (\"clic\" la liste des Inscrits)"), arial(D),
                                GRIS_TITRE, COUL_FOND_ECRAN, QStringLiteral("titre_forcage"));
    v->addWidget(m_titre_forcage, 0, Qt::AlignHCenter);
    auto *table = new QFrame(m_frame_forcage);
    table->setObjectName(QStringLiteral("table_forcage"));
    table->setStyleSheet(QStringLiteral("#table_forcage { background-color: %1; border: 1px solid black; }")
                             .arg(hex_x11("grey55")));
    auto *g = new QGridLayout(table);
    g->setContentsMargins(1, 1, 1, 1);
    g->setSpacing(1);
    m_cases_forcage.clear();
    for (int l = 0; l < 2; ++l) {
        QList<QLabel *> ligne;
        // Two lines of nb_cases cells, each 24 characters wide. Each cell's CASE_F value is 10 *
        // line + column, which filtre_melees decodes.
        for (int c = 0; c < m_forcage->nb_cases(); ++c) {
            auto *cell = etiquette(table, QString(), arial(D), QStringLiteral("grey25"), IVOIRE,
                                   QStringLiteral("case_forcage_%1_%2").arg(l).arg(c));
            cell->setTextFormat(Qt::PlainText);
            cell->setAutoFillBackground(true);
            cell->setFixedWidth(largeur_caracteres(cell->font(), 24));
            cell->setMinimumHeight(QFontMetrics(cell->font()).height() + 4);
            cell->setProperty(CASE_F, 10 * l + c);
            cell->installEventFilter(this);
            g->addWidget(cell, l, c);
            ligne.append(cell);
        }
        m_cases_forcage.append(ligne);
    }
    v->addWidget(table);
    auto *boutons = new QWidget(m_frame_forcage);
    boutons->setObjectName(QStringLiteral("boutons_forcage"));
    colore(boutons, QString(), QStringLiteral("grey85"));
    auto *h = new QHBoxLayout(boutons);
    h->setContentsMargins(0, 0, 0, 0);
    const auto bouton = [&](const QString &texte, const QString &nom) {
        auto *b = new QPushButton(texte, boutons);
        b->setObjectName(nom);
        b->setFont(arial(D));
        b->setStyleSheet(QStringLiteral("QPushButton { %1 } QPushButton:hover { %2 } QPushButton:disabled { color: %3; }")
                             .arg(style_couleurs(IVOIRE, QStringLiteral("grey35")),
                                  style_couleurs(QStringLiteral("yellow"), QStringLiteral("black")),
                                  hex_x11("grey60")));
        b->setCursor(Qt::PointingHandCursor);
        h->addWidget(b);
        return b;
    };
    // Raz checks for a table because it may already have been closed by the time the click
    // arrives.
    connect(bouton(QStringLiteral("Raz"), QStringLiteral("bouton_raz_forcage")), &QPushButton::clicked, this, [this] {
        if (m_forcage)
            m_forcage->raz();
        dessine_table_forcage();
    });
    h->addStretch(1);
    m_Button_valide_forcage = bouton(QStringLiteral("VALIDE FORÇAGE"), QStringLiteral("Button_valide_forcage"));
    m_Button_valide_forcage->setEnabled(false);
    connect(m_Button_valide_forcage, &QPushButton::clicked, this, &Inscriptions::valide_forcage);
    h->addStretch(1);
    connect(bouton(QStringLiteral("Fermer"), QStringLiteral("bouton_fermer_forcage")), &QPushButton::clicked, this,
            &Inscriptions::config_FORCAGE_NON);
    v->addWidget(boutons);
    // The frame's size must be known before SUITE's row is opened. The row gets the frame's height
    // plus SUITE's height plus 4 pixels, and only then is SUITE's new position read for the
    // placement.
    m_frame_forcage->adjustSize();
    ouvre_rangee_suite(m_frame_forcage->height() + m_ButtonOK_suite->height() + 4);
    // In the centre of the header, just above SUITE.
    const QPoint suite = m_ButtonOK_suite->mapTo(this, QPoint(m_ButtonOK_suite->width() / 2, 0));
    // Centred on SUITE and clamped to the window's top-left. For example, with SUITE's centre at x
    // = 600 and a frame 500 wide, the frame goes at x = 350.
    m_frame_forcage->move(std::max(0, suite.x() - m_frame_forcage->width() / 2),
                          std::max(0, suite.y() - 4 - m_frame_forcage->height()));
    m_frame_forcage->show();
    m_frame_forcage->raise();
    dessine_table_forcage();
}

void Inscriptions::dessine_table_forcage()
{
    // Does nothing with no table or no frame, as after config_FORCAGE_NON.
    if (!m_forcage || !m_frame_forcage)
        return;
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < m_forcage->nb_cases(); ++c) {
            const TableForcage::Case &k = m_forcage->lignes()[l][c];
            m_cases_forcage[l][c]->setText(k.nom);
            // A case with no colour of its own shows grey25.
            colore(m_cases_forcage[l][c], k.couleur.isEmpty() ? QStringLiteral("grey25") : k.couleur, k.fond);
            // A name can be taken out (double click): the hand says so.
            m_cases_forcage[l][c]->setCursor(k.nom.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
        }
    // VALIDE FORÇAGE follows the table's own verdict. valide_forcage checks the same verdict again
    // before acting.
    const bool valide = m_forcage->determine_state_Button_valide_forcage_suite();
    m_Button_valide_forcage->setEnabled(valide);
    m_Button_valide_forcage->setCursor(valide ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool Inscriptions::place_nom_forcage(int index)
{
    // Returns false with no table, an index outside the lines or a struck-out line. Otherwise it
    // returns true, even when the name was refused as already used.
    if (!m_forcage || index < 0 || index >= m_etat->nb_lignes() || m_etat->est_radiee(index))
        return false;
    const QStringList &ligne = m_etat->listT().at(index);
    const TableForcage::Placement p = m_forcage->place(ligne.value(champ_inscription::joueur1),
                                                       ligne.value(champ_inscription::fg_joueur));
    if (p == TableForcage::Placement::DejaUtilise) {
        m_titre_forcage->setText(QStringLiteral("NOM DÉJÀ UTILISÉ"));
        colore(m_titre_forcage, ROUGE, COUL_FOND_ECRAN);
        // The pause blocks for 1.5 seconds while the warning shows, and the title is tested again
        // before it is restored.
        Pause::bloque(1500);
        if (m_titre_forcage) {
            m_titre_forcage->setText(QStringLiteral("FORÇAGE DE NOM (\"clic\" la liste des Inscrits)"));
            colore(m_titre_forcage, GRIS_TITRE, COUL_FOND_ECRAN);
        }
    }
    dessine_table_forcage();
    return true;
}

void Inscriptions::Aide_FORCAGE()
{
    // Any help panel already open is closed first, so the new one replaces it.
    if (m_aide_forcage)
        m_aide_forcage->ferme();
    const int D = m_c.config.DIM_LETTRE;
    const QFont normal = Polices::police(QStringLiteral("Times New Roman"), D);
    const QFont grand = Polices::police(QStringLiteral("Times New Roman"), D + 2);
    const QString gris = QStringLiteral("grey2");
    QList<LignePanneau> lignes{
        {QStringLiteral(" Forçage"), ROUGE, grand, 0},
        {QStringLiteral(" Cette possibilité concerne les inscriptions qui seront sélectionnées pour déroger"), BLEU, grand, 0},
        {QStringLiteral(" au principe de \"Mêlée\" qui ne sera pas respecté. On pourra ainsi composer des équipes"), gris, normal, 5},
        {QStringLiteral(" \"Choisies\" (2 au maximum)."), gris, normal, 5},
        {QStringLiteral(" Cette disposition s'adresse bien entendu aux règles de convivialité et de courtoisie qui sont"), gris, normal, 5},
        {QStringLiteral(" normalement la norme sur un terrain ..."), gris, normal, 5},
        {QStringLiteral(" Il est donc possible de privilégier par exemple un papa avec 2 enfants débutants ... C'est vous qui voyez ..."), gris, normal, 5},
        {QString(), gris, normal, 5},
        {QStringLiteral(" Ces équipes choisies devront s'intégrer dans la préférence sélectionnée exemple:"), BLEU, grand, 0},
        {QStringLiteral(" avec 13 Triplettes 1 Doublette on ne peut créer qu'une doublette + 1 triplette éventuelle."), gris, normal, 5},
        {QString(), gris, normal, 5},
        {QStringLiteral(" Pour créer ces équipes choisies:"), BLEU, grand, 0},
        {QStringLiteral(" _1) il est nécessaire de sélectionner préalableblement une \"Préférence\"."), gris, normal, 5},
        {QStringLiteral(" _2) sélectionner OUI avec le menu \"Forçage\" (un petit tableau apparaît)."), gris, normal, 5},
        {QStringLiteral(" _3) clic sur un Nom (ou le n° de Rang) de la liste des déjà Inscrits. (le petit tableau s'incrémente)"), gris, normal, 5},
        {QStringLiteral(" _4) pour supprimer un Nom, double clic ..."), gris, normal, 5},
        {QStringLiteral(" _5) pour créer une doublette là ou il y 3 cases, clic sur la case la plus à droite de la ligne."), gris, normal, 5},
        {QString(), gris, normal, 5},
        {QStringLiteral(" Pour fermer ce tableau clic sur la 'X'"), BLEU, grand, 0},
        {QString(), gris, normal, 5},
        {QStringLiteral(" ATTENTION ce tableau n'est pas enregistré."), gris, normal, 5},
        {QStringLiteral(" Clic pour fermer"), ROUGE, grand, 0},
    };
    m_aide_forcage = new PanneauClic(this, lignes, IVOIRE, QStringLiteral("solid"), 1);
    m_aide_forcage->setObjectName(QStringLiteral("aide_forcage"));
    m_aide_forcage->adjustSize();
    // The panel is aligned to the right edge of the screen.
    m_aide_forcage->move(largeur_ecran() - m_aide_forcage->width(), D == 14 ? 0 : 181);
    m_aide_forcage->show();
    m_aide_forcage->raise();
}

void Inscriptions::valide_forcage()
{
    // The table's verdict is checked again, so a click that outlived the button's state does
    // nothing.
    if (!m_forcage || !m_forcage->determine_state_Button_valide_forcage_suite())
        return;
    // The forced teams are resolved against the current lines, then go through the same SUITE path
    // as a draw without forcing.
    const formation forcees = m_forcage->equipes_forcees(m_etat->listT());
    suite_melee_simple(forcees);
}

// ---- SUITE of mêlées ----

void Inscriptions::suite_melee_simple(const formation &forcees)
{
    // voir_si_affiche_surveiller_vos_entrees must allow proceeding before anything is drawn or
    // saved.
    if (!voir_si_affiche_surveiller_vos_entrees())
        return;
    const QList<QStringList> listT = m_etat->listT();
    std::optional<cm::RangeeMelee> choix = m_choix_melee;
    QString equilibrage = m_c.config.equilibrage;
    // A card game replaces whatever preference was chosen with a single row of n / 2 doublettes
    // and no balancing. For example, 18 valid players give 9 doublettes, while 17 are refused.
    if (m_c.config.jeu_de_cartes()) {
        // Card games are played in doublettes, without balancing.
        const int n = m_etat->nb_inscriptions_valides();
        if (n % 2 != 0) {
            affiche_erreur_ecran(QStringLiteral("Le jeu de cartes se joue en doublettes : il faut un nombre pair de "
                                                "joueurs (%1 inscrits).")
                                     .arg(n));
            return;
        }
        choix = cm::RangeeMelee{2, n / 2, QStringLiteral("Doublettes"), 0, QStringLiteral("Triplette"), false};
        equilibrage = cm::SANS_EQUILIBRAGE;
    }
    // Outside card games, SUITE needs a chosen simple-mêlée row.
    if (!choix)
        return;
    suite_melees::TirageMeleeSimple t;
    try {
        // The incompatible pairs are read anew on each SUITE. A failure to read them or to draw
        // stops before anything is saved.
        const PairesIncompatibles paires(lecture_list_noms_incompatibles());
        t = suite_melees::tirage_melee_simple_suite(choix->cas, choix->formule(), equilibrage, listT, forcees,
                                                    m_etat->dico_joueurs(), paires);
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
        return;
    }
    // Teams refused leave the stored ones as they were.
    const QString rapport = suite_melees::rapport_tirage(t.paires_ensemble, t.non_places);
    // Any report, on pairs kept together or players not placed, needs the user's agreement.
    // Refusing returns before saving.
    if (!rapport.isEmpty()
        && !Confirmation::demande(this, QStringLiteral("Formation des équipes"),
                                  rapport + QStringLiteral("\n\nContinuer avec ces équipes ?")))
        return;
    try {
        suite_melees::enregistre_tirage_melee_simple(m_P, m_c.dico_definitions, t);
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
        return;
    }
    // The forcing table is dropped only after the draw is saved.
    m_forcage.reset();
    ArgumentsFormation a;
    a.nom_logo = m_c.nom_logo;
    a.path_concours = m_P;
    // After-the-fact redraws pass an empty mode; otherwise the window's mode is passed on.
    a.mode = m_etat->apres_coup_et_retirage() ? QString("") : m_mode;
    a.list_formations = t.equipes;
    a.nbQ = t.comptes.nbQ;
    a.nbT = t.comptes.nbT;
    a.nbD = t.comptes.nbD;
    a.nb_equipes = t.comptes.total();
    a.list_inscriptions = listT;
    a.genre_origine = m_genre_origine;
    a.cas_origine = m_cas_origine;
    a.datac_origine = m_datac_origine;
    a.dico_joueurs = QCborValue(m_etat->dico_joueurs());
    a.dico_Eq_tousjoueurs = QCborValue(m_etat->dico_Eq_tousjoueurs());
    try {
        // If building or handing over the formation window throws, the error is shown and this
        // window stays.
        Ecran::passe_la_main(this, new Formations_affichee(a));
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
    }
}

// Fills the fields shared by both after-the-fact hand-overs. Callers then set the team count and
// the game lines (datac) themselves, overriding datac_origine and datac_total, which are both
// copied from m_datac_origine here.
ArgumentsFormation Inscriptions::arguments_formation(const suite_melees::EquipesApresCoup &a) const
{
    ArgumentsFormation f;
    f.nom_logo = m_c.nom_logo;
    f.path_concours = m_P;
    f.mode = m_mode;
    f.list_formations = a.formation_complete;
    f.nbQ = a.comptes.nbQ;
    f.nbT = a.comptes.nbT;
    f.nbD = a.comptes.nbD;
    f.genre_origine = m_genre_origine;
    f.cas_origine = m_cas_origine;
    f.datac_origine = m_datac_origine;
    f.datac_total = m_datac_origine;
    f.dico_joueurs = QCborValue(m_etat->dico_joueurs());
    f.dico_Eq_tousjoueurs = QCborValue(m_etat->dico_Eq_tousjoueurs());
    f.list_inscriptions = m_etat->listT();
    // The late players' own lines, recorded by the formation window's SUITE.
    f.list_inscriptions_a_enregistrer = m_etat->listT_complementaire_apres_coup();
    return f;
}

void Inscriptions::suite_melee_apres_coup()
{
    if (!voir_si_affiche_surveiller_vos_entrees())
        return;
    // Only the late lines are seated. Their team size comes from cm::taille_seconde of the
    // selected case, or of -1 when none is selected.
    const QList<QStringList> tardives = m_etat->listT_complementaire_apres_coup();
    suite_melees::EquipesApresCoup a;
    tot_datac datac = m_datac_origine;
    try {
        a = suite_melees::equipes_apres_coup(m_P, m_c.dico_definitions, tardives, m_c.modulo,
                                             cm::taille_seconde(m_c.cas_meleesTP_selectionne.value_or(-1)));
        // Opened again at start-up, the window holds no game lines: the late
        // players seated in a team go into the stored ones.
        if (datac.isEmpty())
            datac = fichiers_datac::lecture_lettres(m_P);
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
        return;
    }
    // Any late player left unseated stops the hand-over with the report. Nothing is recorded.
    if (!a.non_places.isEmpty()) {
        affiche_erreur_ecran(suite_melees::rapport_tirage({}, a.non_places));
        return;
    }
    ArgumentsFormation f = arguments_formation(a);
    f.datac_origine = datac;
    f.datac_total = datac;
    f.listT_apres_coup = a.nouvelles;
    f.tardifs_places_libres = a.a_placer;
    // The team count is the size of the completed formation, counted after the late players are
    // seated.
    f.nb_equipes = int(a.formation_complete.size());
    try {
        // The late lines stay pending until the formation window records them.
        Ecran::passe_la_main(this, new Formations_affichee(f));
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
    }
}

void Inscriptions::suite_melee_points_apres_coup()
{
    if (!voir_si_affiche_surveiller_vos_entrees())
        return;
    // Card games are played in doublettes; the other mêlées by their chosen case.
    const int nb_noms = m_c.config.jeu_de_cartes() ? 2 : m_c.modulo;
    const QList<QStringList> tardives = m_etat->listT_complementaire_apres_coup();
    suite_melees::EquipesApresCoup a;
    tot_datac datac = m_datac_origine;
    try {
        const int seconde =
            m_c.config.jeu_de_cartes() ? 0 : cm::taille_seconde(m_c.cas_meleesTP_selectionne.value_or(-1));
        a = suite_melees::equipes_apres_coup_points(m_P, m_c.config.equilibrage, tardives, nb_noms, seconde);
        // For games played on points, missing game lines are read from the SQLite store rather
        // than from files.
        if (datac.isEmpty())
            datac = GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(m_P).lecture_tous_les_datac();
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
        return;
    }
    if (!a.non_places.isEmpty()) {
        affiche_erreur_ecran(suite_melees::rapport_tirage({}, a.non_places));
        return;
    }
    ArgumentsFormation f = arguments_formation(a);
    f.nb_noms = nb_noms;
    f.nb_equipes = a.comptes.total();
    f.datac_origine = datac;
    f.datac_total = datac;
    // The late lines go to listT_complementaire_apres_coup here, whereas suite_melee_apres_coup
    // passes them as listT_apres_coup.
    f.listT_complementaire_apres_coup = a.nouvelles;
    f.tardifs_places_libres = a.a_placer;
    try {
        Ecran::passe_la_main(this, new Formations_affichee(f));
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
    }
}

void Inscriptions::suite_melee_tournante()
{
    // Requires a sufficient rotating choice. Button_solutionMT clears m_choix_MT when the choice
    // falls short, which blocks this path.
    if (!voir_si_affiche_surveiller_vos_entrees() || !m_choix_MT)
        return;
    suite_melees::MeleeTournante m;
    try {
        // Records the lines computed by Button_solutionMT, then opens the points window with the
        // single list of games, the titles and the PDF notice that recording returned.
        m = suite_melees::enregistre_melee_tournante(m_P, m_tot_list_formation);
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
        return;
    }
    vers_parties_a_points::ouvre(this, m_c.nom_logo, m_P, {m.parties}, m.titres, m.avis_pdf);
}
