/*
 * Builds and runs a window for a competition's prize money and compensation: a frameless top-level
 * widget over a FeuilleIndemnites read from the competition's path. After construction,
 * commandement must be called: it opens the sheet, builds the menu bar, the fund block and one
 * round table per line, fills every widget from the sheet, shrinks the texts until the layout fits
 * the given size, and shows the window. Each edit, Return, click or menu choice writes into the
 * sheet and asks it to recompute, then rafraichit copies the sheet's values back into the widgets.
 * Closing saves the sheet; the window stays open if saving throws.
 */
#include "games/POINTAGE_INDEM.h"

#include "common/Ecran.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Polices.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// FOND_INDEM is the background of the sheet and of its menu buttons, NORMAL the usual text colour,
// and GRISE the colour given to the title of a round that is not active.
const QString FOND_INDEM = QStringLiteral("grey75");
const QString NORMAL = QStringLiteral("grey15");
const QString GRISE = QStringLiteral("grey75");
// How many points the sheet's headings and tables lose: 2 when line A has
// 9 rounds or more, else 0.
int points_en_moins(const FeuilleIndemnites &f) { return f.lignes().value(0).tours.size() < 9 ? 0 : 2; }

// The status lines' step from the top of the sheet.
constexpr int HAUTEUR_STATUT = 37;

// An amount's entry: six characters wide, plus its frame and margins.
int largeur_entree(const QFont &police) { return largeur_caracteres(police, 6) + 10; }

// A menu bar button `n` characters wide in its font, plus its padding.
void largeur_bouton(QAbstractButton *b, int n)
{
    // The character count is stored on the button so that ajuste_a_l_ecran can apply the same
    // count again after it shrinks the font.
    b->setProperty("largeur_caracteres", n);
    b->setFixedWidth(largeur_caracteres(b->font(), n) + 12);
}

// A green, centred amount entry named `nom`, sized by largeur_entree for its own font.
QLineEdit *entree(QWidget *parent, const QString &nom, const QString &texte)
{
    auto *e = new QLineEdit(texte, parent);
    e->setObjectName(nom);
    e->setAlignment(Qt::AlignCenter);
    e->setFixedWidth(largeur_entree(e->font()));
    e->setStyleSheet(style_couleurs(QString(), QStringLiteral("lightgreen")));
    // Digits only, an amount of six digits at most (FeuilleIndemnites::MONTANT_MAX):
    // Return, BackSpace and the arrows keep the entry's text; a refused key is
    // said by the sheet (inputRejected).
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), e));
    // The pattern also accepts an empty text, so clearing an entry is never refused.
    return e;
}

// A label in Arial of `taille` points, bold or not, in colour `couleur` with no background colour,
// and named `nom` when one is given.
QLabel *texte(QWidget *parent, const QString &t, const QString &couleur, int taille, bool gras,
              const QString &nom = QString())
{
    return etiquette(parent, t, Polices::arial(taille, gras), couleur, QString(), nom);
}

// Widths of the round table's cells, in characters of their font.
constexpr int LARGEUR_TITRE = 12;
// The number-of-games cell, right-aligned in its column.
constexpr int LARGEUR_NB_PARTIES = 4;
// "Cumul" and its sum, kept apart from "Reste".
constexpr int LARGEUR_CUMUL = 7;
// A suggestion's row: the line's name, then its value.
constexpr int LARGEUR_LIGNE_SUGGESTION = 17;
// The width of a suggested value, right-aligned next to its line's name.
constexpr int LARGEUR_VALEUR_SUGGESTION = 4;

// A cell `n` characters wide in its font, wider only for a text that would
// not fit; kept so when the sheet's letters shrink.
void largeur_en_caracteres(QLabel *cellule, int n)
{
    // Like largeur_bouton, the count is kept as a property that ajuste_a_l_ecran reads back to
    // resize the cell once its font has shrunk.
    cellule->setProperty("largeur_caracteres", n);
    const QFontMetrics m(cellule->font());
    // The width is measured from the text the cell holds now. A cell that is filled later keeps
    // the width computed while it was empty, until ajuste_a_l_ecran sizes it again.
    cellule->setFixedWidth(std::max(largeur_caracteres(cellule->font(), n),
                                    m.horizontalAdvance(cellule->text()) + 2 * cellule->margin() + 2));
}

} // namespace

// Only builds the window shell; the sheet is not opened and no child exists until commandement
// runs.
Tableau_indemnites::Tableau_indemnites(QWidget *support, const QString &path_concours, int largeur, int hauteur)
    : QWidget(support, Qt::Window | Qt::FramelessWindowHint), m_f(path_concours), m_largeur(largeur), m_hauteur(hauteur)
{
    setObjectName(QStringLiteral("Tableau_indemnites"));
    // Closing the window (see Enregistrer) also deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(0, 0, largeur, hauteur);
    setAutoFillBackground(true);
    // The selector is scoped to the object name so that the background applies to the sheet itself
    // and not to every child widget.
    setStyleSheet(QStringLiteral("#Tableau_indemnites { %1 }").arg(style_couleurs(QString(), FOND_INDEM)));
}

// The steps run in an order the code depends on. The vertical layout must exist before the
// creation_* methods, which each append to it; that puts the menu bar first, then the fund block,
// then the row of tables. The inputRejected connections must come after every entry has been made.
void Tableau_indemnites::commandement()
{
    // The sheet is opened before anything reads its lines, rounds or amounts.
    m_f.ouverture();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    creation_menus();
    creation_frame_haut();
    creation_frame_ABC();
    for (QLineEdit *e : findChildren<QLineEdit *>())
        connect(e, &QLineEdit::inputRejected, this, [this, e] {
            QLabel *l = message_transitoire(
                this, QStringLiteral(" Un montant s'écrit en chiffres, %1 € au plus ").arg(FeuilleIndemnites::MONTANT_MAX),
                QStringLiteral("red"), QStringLiteral("ivory"), Polices::arial(12, true),
                e->mapTo(this, QPoint(0, e->height() + 2)), 3000);
            l->setObjectName(QStringLiteral("montant_refuse"));
        });
    // Everything after this stretch sits at the bottom of the window.
    v->addStretch(1);
    // The suggestion: its title over an ivory box that holds one row per
    // line, the line's name 17 characters wide and its value right-aligned
    // in 4.
    m_suggestion = new QFrame(this);
    m_suggestion->setObjectName(QStringLiteral("suggestion"));
    auto *pile = new QVBoxLayout(m_suggestion);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(2);
    pile->addWidget(texte(m_suggestion, QStringLiteral("SUGGESTION"), NORMAL, 12, true, QStringLiteral("titre_suggestion")));
    auto *boite = new QFrame(m_suggestion);
    boite->setObjectName(QStringLiteral("boite_suggestion"));
    boite->setStyleSheet(QStringLiteral("#boite_suggestion { %1 border: 1px solid black; }")
                             .arg(style_couleurs(QString(), QStringLiteral("ivory"))));
    auto *g = new QGridLayout(boite);
    for (int l = 0; l < m_f.lignes().size(); ++l) {
        QLabel *nom = texte(boite, QStringLiteral(" Dotation concours %1").arg(LETTRES().at(l)), NORMAL, 12, false);
        largeur_en_caracteres(nom, LARGEUR_LIGNE_SUGGESTION);
        g->addWidget(nom, l, 0);
        QLabel *valeur = texte(boite, QString(), QStringLiteral("red"), 12, true,
                               QStringLiteral("suggestion_%1").arg(LETTRES().at(l)));
        valeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        largeur_en_caracteres(valeur, LARGEUR_VALEUR_SUGGESTION);
        // m_valeurs_suggestion is indexed by line, as rafraichit expects.
        m_valeurs_suggestion << valeur;
        g->addWidget(valeur, l, 1);
    }
    pile->addWidget(boite);
    m_suggestion->adjustSize();
    m_suggestion->move(150, 150);
    m_suggestion->hide();
    // The values are filled in before ajuste_a_l_ecran measures the layout.
    rafraichit();
    // Fitting runs before show, so the window never appears at its full-size layout.
    ajuste_a_l_ecran();
    show();
    raise();
}

void Tableau_indemnites::creation_menus()
{
    QFrame *barre = barre_menus(this);
    // The cast relies on barre_menus giving its bar a horizontal box layout.
    auto *h = static_cast<QHBoxLayout *>(barre->layout());
    const QFont police = Polices::helvetica(14, true);
    // "grey25" on "grey75"; "Fermer" and "Aide" change colours under the
    // pointer (eventFilter).
    const auto style = [](const QString &type) {
        return QStringLiteral("%1 { %2 border: none; padding: 2px 4px; }")
            .arg(type, style_couleurs(QStringLiteral("grey25"), FOND_INDEM));
    };
    // The Options menu is offered only when the sheet has at least one kind of round (cadrage,
    // barrage, rattrapage). Each kind gets two actions, "pay" and "don't pay".
    if (!m_f.genres_presents().isEmpty()) {
        auto *options = new QToolButton(barre);
        options->setObjectName(QStringLiteral("menu_Options"));
        options->setText(QStringLiteral("Options"));
        options->setFont(police);
        options->setStyleSheet(style(QStringLiteral("QToolButton"))
                               + QStringLiteral(" QToolButton::menu-indicator { image: none; }"));
        largeur_bouton(options, 8);
        options->setPopupMode(QToolButton::InstantPopup);
        QMenu *menu = menu_deroulant(options);
        // The kind is used as an index into this array, so each Genre value must be 0, 1 or 2.
        static const std::array<QString, 3> minuscules{QStringLiteral("cadrage"), QStringLiteral("barrage"),
                                                       QStringLiteral("rattrapage")};
        for (FeuilleIndemnites::Genre g : m_f.genres_presents())
            for (bool paye : {true, false}) {
                QAction *a = menu->addAction(paye ? QStringLiteral("On paie au %1 ").arg(minuscules.at(g))
                                                  : QStringLiteral("On ne paie pas au %1 ").arg(minuscules.at(g)));
                // For example, the action that stops payment for barrage is named
                // "paye_barrage_non".
                a->setObjectName(QStringLiteral("paye_%1_%2").arg(minuscules.at(g), paye ? "oui" : "non"));
                connect(a, &QAction::triggered, this, [this, g, paye] {
                    try {
                        // A refusal from the sheet is shown as an error. The widgets are refreshed
                        // in either case, so the status lines always show what the sheet now
                        // holds.
                        m_f.change_paye(g, paye);
                    } catch (const CarreauError &e) {
                        affiche_erreur(this, e.message());
                    }
                    rafraichit();
                });
            }
        h->addWidget(options);
    }
    // The menu bar's push buttons share one font and one style, and a width counted in characters.
    // Each is filtered by eventFilter for its hover colours.
    const auto bouton = [&](const QString &texte, const QString &nom, int largeur) {
        auto *b = new QPushButton(texte, barre);
        b->setObjectName(nom);
        b->setFont(police);
        b->setStyleSheet(style(QStringLiteral("QPushButton")));
        largeur_bouton(b, largeur);
        b->installEventFilter(this);
        return b;
    };
    m_aide_bouton = bouton(QStringLiteral("Aide"), QStringLiteral("aide_indem"), 6);
    connect(m_aide_bouton, &QPushButton::clicked, this, &Tableau_indemnites::aide);
    h->addWidget(m_aide_bouton);
    h->addStretch(1);
    m_fermer = bouton(QStringLiteral("Fermer"), QStringLiteral("fermer_indem"), 8);
    // Fermer does not close the window directly: Enregistrer saves first and closes only if the
    // save succeeds.
    connect(m_fermer, &QPushButton::clicked, this, &Tableau_indemnites::Enregistrer);
    h->addWidget(m_fermer);
    // This relies on commandement having already set a QVBoxLayout on the window.
    static_cast<QVBoxLayout *>(layout())->addWidget(barre);
    // The status lines stand at the left, each at its own height whatever
    // the others: Cadrage 37 pixels from the top, Barrage 74, Rattrapage 111.
    for (FeuilleIndemnites::Genre g : m_f.genres_presents()) {
        // The status labels are placed by absolute position and are not in any layout. rafraichit
        // fills their text from the "genre" property stored here.
        QLabel *s = texte(this, QString(), QStringLiteral("grey20"), 16, true, QStringLiteral("statut_%1").arg(int(g)));
        s->setProperty("genre", int(g));
        s->move(0, HAUTEUR_STATUT * (int(g) + 1));
        m_statuts << s;
    }
}

void Tableau_indemnites::creation_frame_haut()
{
    // The fund block: the number of teams times each team's share, plus the club's (and sponsor's)
    // fund, with the three totals below.
    auto *bloc = new QFrame(this);
    bloc->setObjectName(QStringLiteral("bloc_dotation"));
    bloc->setStyleSheet(QStringLiteral("#bloc_dotation { %1 border: 1px solid black; }")
                            .arg(style_couleurs(QString(), QStringLiteral("ivory"))));
    auto *g = new QGridLayout(bloc);
    // Headings apart from one another and texts off the border.
    g->setContentsMargins(8, 4, 8, 4);
    g->setHorizontalSpacing(12);
    const QString titre = QStringLiteral("Concours %1 du %2").arg(m_f.numconcours(), m_f.date());
    // Both titles lose the same points as the round tables when line A is long.
    const int ZZ = points_en_moins(m_f);
    // Grid rows 0 and 1 hold the titles across all 5 columns. Row 2 holds the headings, row 3 the
    // formula, row 4 the hints, and rows 5 to 7 the results.
    g->addWidget(texte(bloc, titre, NORMAL, 20 - ZZ, true, QStringLiteral("titre_concours")), 0, 0, 1, 5, Qt::AlignCenter);
    g->addWidget(texte(bloc, QStringLiteral("Dotation et Indemnités"), NORMAL, 20 - ZZ, true, QStringLiteral("titre_dotation")),
                 1, 0, 1, 5, Qt::AlignCenter);
    g->addWidget(texte(bloc, QStringLiteral("Nb Équipes"), NORMAL, 12, true), 2, 0);
    g->addWidget(texte(bloc, QStringLiteral("Part Équipe"), NORMAL, 12, true), 2, 2);
    g->addWidget(texte(bloc, QStringLiteral("Dotation Club (et sponsor)"), NORMAL, 12, true), 2, 3, 1, 2, Qt::AlignRight);
    g->addWidget(texte(bloc, QString::number(m_f.nb_Eq()), NORMAL, 12, true, QStringLiteral("nb_Eq")), 3, 0);
    g->addWidget(texte(bloc, QStringLiteral("×"), QStringLiteral("blue"), 12, true), 3, 1);
    m_part = entree(bloc, QStringLiteral("Entry_Part_Equipes"), m_f.part_equipe());
    g->addWidget(m_part, 3, 2);
    g->addWidget(texte(bloc, QStringLiteral("+"), QStringLiteral("blue"), 12, true), 3, 3);
    m_club = entree(bloc, QStringLiteral("Entry_Part_Dotation_club"), m_f.dotation_club());
    g->addWidget(m_club, 3, 4);
    g->addWidget(texte(bloc, QStringLiteral("(Puis Enter)"), QStringLiteral("blue"), 8, false), 4, 2);
    g->addWidget(texte(bloc, QStringLiteral("(Puis Enter)"), QStringLiteral("blue"), 8, false), 4, 4);
    // Each result row has a caption over columns 0 to 2, a red right-aligned value in column 3,
    // and "€" in column 4. The value label is returned so rafraichit can fill it.
    const auto resultat = [&](int rangee, const QString &legende, const QString &nom) {
        g->addWidget(texte(bloc, legende, NORMAL, 12, false), rangee, 0, 1, 3);
        QLabel *valeur = texte(bloc, QString(), QStringLiteral("red"), 16, true, nom);
        valeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(valeur, rangee, 3);
        g->addWidget(texte(bloc, QStringLiteral("€"), NORMAL, 12, false), rangee, 4);
        return valeur;
    };
    m_total = resultat(5, QStringLiteral("Cumul Dotations Club+Sponsor"), QStringLiteral("label_Total_Dotation_club"));
    m_cumul_repartitions =
        resultat(6, QStringLiteral("Cumul Répartitions Concours"), QStringLiteral("label_Cumul_des_repartitions"));
    m_reste = resultat(7, QStringLiteral("Reste à répartir "), QStringLiteral("label_Reste_a_repartir"));
    for (QLineEdit *e : {m_part, m_club})
        e->installEventFilter(this);
    // Typing only stores the text in the sheet. The fund is computed on Return
    // (Return_part_equipe, Return_dotation_club).
    connect(m_part, &QLineEdit::textEdited, this, [this](const QString &t) { m_f.set_part_equipe(t); });
    connect(m_club, &QLineEdit::textEdited, this, [this](const QString &t) { m_f.set_dotation_club(t); });
    connect(m_part, &QLineEdit::returnPressed, this, &Tableau_indemnites::Return_part_equipe);
    connect(m_club, &QLineEdit::returnPressed, this, &Tableau_indemnites::Return_dotation_club);
    static_cast<QVBoxLayout *>(layout())->addWidget(bloc, 0, Qt::AlignHCenter);
}

void Tableau_indemnites::creation_frame_ABC()
{
    // One column per line of the sheet, lettered by LETTRES in order. The widget lists filled here
    // (m_dotations, m_titres, m_gains, m_cumuls, m_restes, m_finales) are indexed by line, and
    // m_titres and m_gains also by round, as rafraichit reads them.
    auto *rangee = new QHBoxLayout();
    // The tables stand side by side at their own widths, centred; the spaces
    // between them are only the margins below.
    rangee->setSpacing(0);
    rangee->addStretch(1);
    const int ZZ = points_en_moins(m_f);
    for (int l = 0; l < m_f.lignes().size(); ++l) {
        const QString X = LETTRES().at(l);
        auto *colonne = new QFrame(this);
        colonne->setObjectName(QStringLiteral("table_%1").arg(X));
        auto *v = new QVBoxLayout(colonne);
        v->setContentsMargins(0, 0, 0, 0);
        auto *haut = new QHBoxLayout();
        haut->addWidget(texte(colonne, QStringLiteral("Dotation concours %1 ").arg(X), NORMAL, 20 - ZZ, true));
        // The line's dotation entry, marked "(1)" as a value that can be changed. Each key stored
        // in the sheet recomputes the line's sum and remainder at once.
        QLineEdit *dot = entree(colonne, QStringLiteral("Entry_ABC_%1_dotation").arg(X), QString());
        m_dotations << dot;
        haut->addWidget(dot);
        haut->addWidget(texte(colonne, QStringLiteral("(1)"), NORMAL, 10, false));
        haut->addStretch(1);
        v->addLayout(haut);
        connect(dot, &QLineEdit::textEdited, this, [this, l](const QString &t) {
            m_f.set_dotation(l, t);
            recalcule(l);
        });
        connect(dot, &QLineEdit::returnPressed, this, [this, l] { recalcule(l); });
        // The rounds in a framed ivory table: title, number of games, "×", gain.
        auto *cadre = new QFrame(colonne);
        cadre->setObjectName(QStringLiteral("cadre_%1").arg(X));
        cadre->setStyleSheet(QStringLiteral("#cadre_%1 { %2 border: 1px solid black; }")
                                 .arg(X, style_couleurs(QString(), QStringLiteral("ivory"))));
        auto *g = new QGridLayout(cadre);
        g->setContentsMargins(4, 4, 4, 4);
        QList<QLabel *> titres;
        QList<QLineEdit *> gains;
        // One grid row per round of the line, in the sheet's order, so round t of line l is row t.
        for (int t = 0; t < m_f.lignes().at(l).tours.size(); ++t) {
            const FeuilleIndemnites::Tour &tour = m_f.lignes().at(l).tours.at(t);
            QLabel *titre = texte(cadre, tour.titre, NORMAL, 12 - ZZ, true, QStringLiteral("titre_%1_%2").arg(X).arg(t));
            largeur_en_caracteres(titre, LARGEUR_TITRE);
            titre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            titre->setCursor(Qt::PointingHandCursor);
            // The line and round numbers stored on the title let eventFilter tell which round was
            // clicked. Clicking a title makes it the first paid round.
            titre->setProperty("ligne", l);
            titre->setProperty("tour", t);
            titre->installEventFilter(this);
            titres << titre;
            g->addWidget(titre, t, 0);
            QLabel *nb = texte(cadre, QString::number(tour.nb_parties), NORMAL, 12 - ZZ, false,
                               QStringLiteral("nb_parties_%1_%2").arg(X).arg(t));
            largeur_en_caracteres(nb, LARGEUR_NB_PARTIES);
            nb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->addWidget(nb, t, 1);
            g->addWidget(texte(cadre, QStringLiteral("×"), QStringLiteral("blue"), 12 - ZZ, false), t, 2);
            QLineEdit *gain = entree(cadre, QStringLiteral("gain_%1_%2").arg(X).arg(t), QString());
            // A changed gain is stored, then the line's sum and remainder are recomputed and every
            // widget refreshed.
            connect(gain, &QLineEdit::textEdited, this, [this, l, t](const QString &s) {
                m_f.set_gain(l, t, s);
                recalcule(l);
            });
            gains << gain;
            g->addWidget(gain, t, 3);
        }
        m_titres << titres;
        m_gains << gains;
        v->addWidget(cadre, 0, Qt::AlignLeft);
        // The tables of shorter lines end higher: their sums and finals stand
        // level all the same, at the foot of the row.
        v->addStretch(1);
        // Row 0 holds the "Cumul" and "Reste" captions, row 1 their values, and row 2 the winner's
        // final total across three columns. Column 2 takes the spare width, so the first two stay
        // at their own widths.
        auto *bas = new QGridLayout();
        QLabel *cumul = texte(colonne, QStringLiteral("Cumul"), QStringLiteral("blue"), 12 - ZZ, false);
        largeur_en_caracteres(cumul, LARGEUR_CUMUL);
        bas->addWidget(cumul, 0, 0);
        bas->addWidget(texte(colonne, QStringLiteral("Reste"), QStringLiteral("blue"), 12 - ZZ, false), 0, 1);
        m_cumuls << texte(colonne, QString(), NORMAL, 12 - ZZ, true, QStringLiteral("label_Cumul_%1").arg(X));
        m_restes << texte(colonne, QString(), NORMAL, 12 - ZZ, true, QStringLiteral("label_Reste_%1").arg(X));
        bas->addWidget(m_cumuls.last(), 1, 0);
        bas->addWidget(m_restes.last(), 1, 1);
        auto *finale = new QHBoxLayout();
        finale->addWidget(texte(colonne, QStringLiteral("  Cumul vainqueur FINALE    "), NORMAL, 16 - ZZ, true));
        m_finales << texte(colonne, QString(), NORMAL, 16 - ZZ, true, QStringLiteral("label_Cumul_FINALE_%1").arg(X));
        finale->addWidget(m_finales.last());
        finale->addWidget(texte(colonne, QStringLiteral("(mini)"), NORMAL, 8 - ZZ, false, QStringLiteral("mini_%1").arg(X)));
        finale->addStretch(1);
        bas->addLayout(finale, 2, 0, 1, 3);
        bas->setColumnStretch(2, 1);
        v->addLayout(bas);
        // No space around a single table; 30 pixels on each side of each of
        // two; 60 on each side of the middle one of three.
        const int marge = m_f.lignes().size() == 2 ? 30 : (m_f.lignes().size() == 3 && l == 1 ? 60 : 0);
        // These spaces hold on a small screen too: the letters shrink instead.
        rangee->addSpacing(marge);
        rangee->addWidget(colonne);
        rangee->addSpacing(marge);
    }
    rangee->addStretch(1);
    auto *v = static_cast<QVBoxLayout *>(layout());
    v->addLayout(rangee);
    v->addWidget(texte(this, QStringLiteral("(1) Valeur modifiable        "), NORMAL, 10, false));
}

bool Tableau_indemnites::eventFilter(QObject *objet, QEvent *event)
{
    // Only Fermer and Aide react to the pointer. Entering gives them grey25 and grey45; leaving
    // gives ivory and grey25.
    if ((objet == m_fermer || objet == m_aide_bouton) && event->type() == QEvent::Enter)
        colore(static_cast<QWidget *>(objet), QStringLiteral("grey25"), QStringLiteral("grey45"));
    else if ((objet == m_fermer || objet == m_aide_bouton) && event->type() == QEvent::Leave)
        colore(static_cast<QWidget *>(objet), QStringLiteral("ivory"), QStringLiteral("grey25"));
    if (objet == m_fermer && event->type() == QEvent::Enter) {
        // What closing will do: publish the gains, or not.
        retire_panneau(m_msg_fermer);
        // The message is rebuilt on each entry, so it follows the sheet's validity at that moment.
        const bool valide = m_f.valide();
        m_msg_fermer = etiquette(this, valide ? QStringLiteral(" Le Tableau sera enregistré ") : QStringLiteral(" Le Tableau ne sera Pas validé "),
                                 Polices::helvetica(12, true), valide ? QStringLiteral("grey25") : QStringLiteral("red"),
                                 QStringLiteral("ivory"), QStringLiteral("msg_fermer_indem"));
        m_msg_fermer->setStyleSheet(m_msg_fermer->styleSheet() + QStringLiteral(" border: 1px solid black;"));
        m_msg_fermer->adjustSize();
        const QWidget *barre = m_fermer->parentWidget();
        // The message is placed against the right edge of the window, just under the menu bar.
        m_msg_fermer->move(width() - m_msg_fermer->width(), barre->mapTo(this, QPoint(0, barre->height())).y());
        m_msg_fermer->show();
        m_msg_fermer->raise();
    } else if (objet == m_fermer && event->type() == QEvent::Leave) {
        retire_panneau(m_msg_fermer);
    }
    // A press is never consumed here: it still reaches the entry or label after the sheet has been
    // changed.
    if (event->type() == QEvent::MouseButtonPress) {
        if (objet == m_part || objet == m_club) {
            // A click in a fund entry: the fund is to be computed again.
            m_f.raz_total_dotation();
            // Clicking the club's entry while the team share is not a whole amount also empties
            // the share, in the sheet and in its entry.
            if (objet == m_club && !FeuilleIndemnites::montant(m_f.part_equipe())) {
                m_f.set_part_equipe(QString());
                m_part->clear();
            }
            rafraichit();
        } else if (objet->property("tour").isValid()) {
            m_f.choisit_premier_tour_paye(objet->property("ligne").toInt(), objet->property("tour").toInt());
            rafraichit();
        }
    }
    // No event is swallowed; the base class decides, and it passes everything on.
    return QWidget::eventFilter(objet, event);
}

// Fits the layout into m_largeur × m_hauteur in two stages. First the grid margins and column gaps
// are tightened. Then, if that is not enough, every text except those in the suggestion is scaled
// to 95%, 90%, and so on down to 60% of its starting size, in at most 8 steps. The loop stops at
// the first size that fits; if even 60% does not fit, 60% is kept.
void Tableau_indemnites::ajuste_a_l_ecran()
{
    QLayout *pile = layout();
    // tient reports whether the layout's minimum size fits the given width and height. The whole
    // widget tree is measured again first, because fonts and fixed widths have changed since the
    // previous check.
    const auto tient = [&] {
        // The blocks measured again, so that the sheet's layout sees their
        // new sizes before it is ever shown.
        for (QWidget *w : findChildren<QWidget *>())
            if (w->layout())
                w->updateGeometry();
        for (QLayout *l : findChildren<QLayout *>())
            l->invalidate();
        pile->invalidate();
        pile->activate();
        const QSize besoin = pile->minimumSize();
        return besoin.width() <= m_largeur && besoin.height() <= m_hauteur;
    };
    QList<std::pair<QWidget *, qreal>> textes;
    for (QWidget *w : findChildren<QWidget *>())
        if ((qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w))
            && !m_suggestion->isAncestorOf(w))
            textes.append({w, w->font().pointSizeF()});
    if (!tient())
        // First the blocks' margins and the gaps between their columns close up.
        // The dotation block, narrower than the row of tables, keeps its
        // headings apart and its texts off its border.
        for (auto *g : findChildren<QGridLayout *>()) {
            const bool bloc = g->parentWidget() && g->parentWidget()->objectName() == QLatin1String("bloc_dotation");
            g->setContentsMargins(bloc ? 6 : 2, 2, bloc ? 6 : 2, 2);
            g->setHorizontalSpacing(bloc ? 8 : 2);
        }
    for (int pourcent = 95; pourcent >= 60 && !tient(); pourcent -= 5) {
        for (const auto &[w, taille] : std::as_const(textes)) {
            QFont f = w->font();
            // Never below 7 points, and a text already smaller keeps its size.
            f.setPointSizeF(std::max<qreal>(std::min<qreal>(7, taille), taille * pourcent / 100));
            w->setFont(f);
            // Entries, menu buttons and fixed-width cells are widened or narrowed again for the
            // new font, using the character counts stored as properties.
            if (qobject_cast<QLineEdit *>(w))
                w->setFixedWidth(largeur_entree(f));
            else if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->property("largeur_caracteres").isValid())
                largeur_bouton(b, b->property("largeur_caracteres").toInt());
            else if (auto *cellule = qobject_cast<QLabel *>(w); cellule && cellule->property("largeur_caracteres").isValid())
                largeur_en_caracteres(cellule, cellule->property("largeur_caracteres").toInt());
        }
        pile->invalidate();
    }
    // The window is set back to exactly the given size whatever the layout asked for.
    setGeometry(0, 0, m_largeur, m_hauteur);
}

// Chooses where the suggestion frame stands. It needs the frame's current size, so it is called
// after adjustSize.
void Tableau_indemnites::place_suggestion()
{
    // 150 pixels from the left and from the top, raised on a low screen as
    // far as the status lines allow, so as to stand above the line tables.
    int y = 150;
    if (const QWidget *table = findChild<QWidget *>(QStringLiteral("table_A"))) {
        // The layout is activated first so that the positions of Fermer, the status lines and
        // table_A are current.
        layout()->activate();
        int plancher = m_fermer->mapTo(this, QPoint(0, m_fermer->height())).y() + 4;
        for (const QLabel *s : std::as_const(m_statuts))
            plancher = std::max(plancher, s->geometry().bottom() + 4);
        // For example, with table_A at y 260 and a suggestion 130 high, haut is 126. That is used
        // if the floor (the lowest of Fermer and the status lines, plus 4) is at most 126;
        // otherwise the frame stays at 150.
        const int haut = table->y() - m_suggestion->height() - 4;
        if (haut < y && haut >= plancher)
            y = haut;
    }
    // Left of the fund block, which it must not cover.
    int x = 150;
    if (const QWidget *bloc = findChild<QWidget *>(QStringLiteral("bloc_dotation")))
        if (x + m_suggestion->width() + 4 > bloc->x())
            x = std::max(0, bloc->x() - m_suggestion->width() - 4);
    m_suggestion->move(x, y);
}

// Return in the team-share entry. A valid share moves the focus to the club's entry when that fund
// is still empty or "0"; otherwise the total fund is computed. Line A's sum and remainder are
// recomputed in every case, and all widgets refreshed.
void Tableau_indemnites::Return_part_equipe()
{
    if (FeuilleIndemnites::montant(m_f.part_equipe())) {
        const QString club = m_f.dotation_club().trimmed();
        // The club's text is compared after trimming, so " 0 " also counts as no fund.
        if (club.isEmpty() || club == QStringLiteral("0"))
            m_club->setFocus();
        else
            m_f.calcul_total_dotation();
    } else {
        // Not a whole number: the share is emptied and keeps the focus, and
        // the fund shows 0, whichever way the focus reached the entry.
        m_f.set_part_equipe(QString());
        m_f.calcul_total_dotation();
        m_part->setFocus();
    }
    recalcule(0);
}

// Return in the club-fund entry. An invalid fund is emptied and keeps the focus. The total fund is
// computed whether the fund was valid or not, then every line's sum and remainder is recomputed
// before the refresh.
void Tableau_indemnites::Return_dotation_club()
{
    const bool valable = FeuilleIndemnites::montant(m_f.dotation_club()).has_value();
    if (!valable) {
        m_f.set_dotation_club(QString());
        m_club->setFocus();
    }
    m_f.calcul_total_dotation();
    for (int l = 0; l < m_f.lignes().size(); ++l)
        m_f.calcul_cumul_et_reste(l);
    rafraichit();
    // A dotation to type again keeps the focus; otherwise line A's comes next.
    if (valable && !m_dotations.isEmpty() && m_dotations.first()->isEnabled())
        m_dotations.first()->setFocus();
}

// Recomputes one line in the sheet, then refreshes every widget, not only that line's.
void Tableau_indemnites::recalcule(int l)
{
    m_f.calcul_cumul_et_reste(l);
    rafraichit();
}

// Copies the sheet's state into the widgets; it changes nothing in the sheet. It relies on the
// widget lists built in creation_frame_ABC having one entry per line and per round.
void Tableau_indemnites::rafraichit()
{
    const auto regle = [](QLineEdit *e, const QString &t) {
        // setText only when the text differs, so the entry being typed into keeps its cursor.
        // setText does not emit textEdited, so refreshing never writes back into the sheet.
        if (e->text() != t)
            e->setText(t);
    };
    regle(m_part, m_f.part_equipe());
    regle(m_club, m_f.dotation_club());
    m_total->setText(QString::number(m_f.total_dotation()));
    m_cumul_repartitions->setText(QString::number(m_f.cumul_repartitions()));
    m_reste->setText(QString::number(m_f.reste_a_repartir()));
    for (int l = 0; l < m_f.lignes().size(); ++l) {
        const FeuilleIndemnites::Ligne &ligne = m_f.lignes().at(l);
        regle(m_dotations.at(l), ligne.dotation);
        m_dotations.at(l)->setEnabled(ligne.dotation_active);
        m_dotations.at(l)->setStyleSheet(
            style_couleurs(QString(), ligne.equilibree() ? QStringLiteral("lightgreen") : QStringLiteral("red")));
        m_dotations.at(l)->setProperty("fond", ligne.equilibree() ? QStringLiteral("lightgreen") : QStringLiteral("red"));
        for (int t = 0; t < ligne.tours.size(); ++t) {
            regle(m_gains.at(l).at(t), ligne.tours.at(t).gain);
            m_gains.at(l).at(t)->setEnabled(ligne.tours.at(t).actif);
            // An inactive round's gain is disabled and its title greyed.
            m_titres.at(l).at(t)->setStyleSheet(style_couleurs(ligne.tours.at(t).actif ? NORMAL : GRISE, QString()));
        }
        m_cumuls.at(l)->setText(QString::number(ligne.cumul));
        m_restes.at(l)->setText(QString::number(ligne.reste));
        m_finales.at(l)->setText(QString::number(ligne.cumul_finale));
    }
    for (QLabel *s : std::as_const(m_statuts)) {
        const auto g = FeuilleIndemnites::Genre(s->property("genre").toInt());
        const QString nom = FeuilleIndemnites::titres_genres().at(g);
        s->setText(m_f.paye(g) ? QStringLiteral(" On paie au %1 ").arg(nom) : QStringLiteral(" On ne paie pas au %1 ").arg(nom));
        s->adjustSize();
    }
    // The suggestion appears only once the sheet holds one, and it is placed again each time its
    // values change. Nothing here hides it again.
    if (m_f.suggestion()) {
        for (int l = 0; l < m_valeurs_suggestion.size(); ++l)
            m_valeurs_suggestion.at(l)->setText(QString::number(m_f.suggestion()->value(l)));
        m_suggestion->adjustSize();
        place_suggestion();
        m_suggestion->show();
        m_suggestion->raise();
    }
}

// Saving comes first. A CarreauError is shown and the window stays open. Otherwise close() ends
// the window, which WA_DeleteOnClose then deletes.
void Tableau_indemnites::Enregistrer()
{
    try {
        m_f.enregistre();
    } catch (const CarreauError &e) {
        affiche_erreur(this, e.message());
        return;
    }
    close();
}

void Tableau_indemnites::aide()
{
    // Any help panel already shown is removed first, so at most one stands at a time.
    retire_panneau(m_aide);
    const QFont police = Polices::helvetica(10, false);
    const QFont gras = Polices::helvetica(10, true);
    const QString bleu = QStringLiteral("darkblue");
    // Each entry is one line of the notice, given as its text, colour and font. The panel has an
    // ivory background and a solid 1-pixel border.
    auto *p = new PanneauClic(
        this,
        {{QStringLiteral("Notice"), QStringLiteral("red"), gras},
         {QStringLiteral("Le tableau se remplit en deux étapes."), bleu, police},
         {QStringLiteral("Étape 1 : la part commune, l'enveloppe en euros à redistribuer"), bleu, police},
         {QStringLiteral("Dotation et Indemnités"), bleu, gras},
         {QStringLiteral("(part de chaque équipe × nombre d'équipes + dotation du club et des sponsors)."), bleu, police},
         {QStringLiteral("Étape 2 : la dotation partagée entre les équipes de chaque concours"), bleu, police},
         {QStringLiteral("Dotation concours A (par exemple) "), bleu, gras},
         {QStringLiteral("et le gain de chaque tour ; le paiement commence au tour dont on clique le titre."), bleu, police},
         {QStringLiteral("Les deux étapes sont indépendantes : modifier l'une ne modifie pas l'autre,"), bleu, police},
         {QStringLiteral("qu'il faut alors ajuster à la main."), bleu, police},
         {QStringLiteral("L'étape 2 peut venir d'abord : soit en remplissant les dotations des concours A (B, C)"), bleu,
          police},
         {QStringLiteral("puis les gains par tour, l'étape 1 restant à ajuster ;"), bleu, police},
         {QStringLiteral("soit en remplissant les gains par tour puis les dotations des concours."), bleu, police},
         {QStringLiteral("Commencer par l'étape 1 mène à la première façon."), bleu, police},
         {QStringLiteral("Les dotations suggérées des concours A et B, ou A, B et C, sont si possible"), bleu, police},
         {QStringLiteral("des multiples de 5 €, pour faciliter la remise de l'argent ;"), bleu, police},
         {QStringLiteral("toute valeur peut être modifiée."), bleu, police},
         {QStringLiteral("Un concours est validé (case verte) quand sa dotation égale le cumul de ses gains."), bleu, police},
         {QStringLiteral("Les gains ne sont enregistrés pour le pointage que si tous les concours sont validés."), bleu,
          police},
         {QString(), bleu, police},
         {QStringLiteral("Clic pour fermer"), QStringLiteral("red"), gras}},
        QStringLiteral("ivory"), QStringLiteral("solid"), 1);
    p->setObjectName(QStringLiteral("aide_indemnites"));
    p->adjustSize();
    // At the left edge of "Aide", just under the menu bar.
    const QWidget *barre = m_aide_bouton->parentWidget();
    p->move(m_aide_bouton->mapTo(this, QPoint(0, 0)).x(), barre->mapTo(this, QPoint(0, barre->height())).y());
    p->show();
    p->raise();
    // The panel is remembered so that the next call to aide can remove it.
    m_aide = p;
}
