// The registration grid of the window: cells, scrolling, redraw, hover
// displays, clicks on names and marks, and the strike-out prompt.
#include "registrations/_INSCRIPTIONS.h"

#include "common/Couleurs.h"
#include "common/Messages.h"
#include "common/Polices.h"
#include "formation/joueurs_melee.h"
#include "registrations/bandeau_inscriptions.h"
#include "registrations/radiation.h"
#include "stores/GESTION_BD_SQLITE.h"

#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

using namespace style_inscriptions;
using namespace champ_inscription;

namespace {

using Polices::arial;


QString style_boite(const QString &fond)
{
    // Blue text on the given background, with a 2-pixel black border; the entry box and the edit
    // box differ only by their background.
    return QStringLiteral("QLineEdit { %1 border: 2px solid %2; }").arg(style_couleurs("blue", fond), hex_x11("black"));
}

// What a cell is set to so that the next redraw rewrites it.
const CaseGrille A_REDESSINER{QStringLiteral("\x01"), QString(), QString()};

// A cell's grid coordinates are kept in its properties.
int rangee_de(const QObject *o) { return o->property("rangee").toInt(); }
// A cell's grid row is one more than its rangee property, because grid row 0 holds the titles.
int colonne_de(const QObject *o) { return o->property("colonne").toInt(); }

} // namespace

// Builds the grid: a title row, then one label per shown column in each row, a scroll bar, the
// entry box, the edit box and the club label. Columns not in the configuration have null entries
// in m_cases, and every later loop skips them. m_affiche holds, cell by cell, what was last drawn.
void Inscriptions::creation_frame_saisie_par_clic_et_cases_inscriptions(bool lecture_seule)
{
    const int D = m_c.config.DIM_LETTRE;
    const QFont police = arial(D);
    m_grille = new QFrame(this);
    m_grille->setObjectName(QStringLiteral("grille_inscriptions"));
    m_grille_layout = new QGridLayout(m_grille);
    m_grille_layout->setContentsMargins(0, 0, 0, 0);
    m_grille_layout->setHorizontalSpacing(1);
    m_grille_layout->setVerticalSpacing(1);
    m_grille->installEventFilter(this);

    const QList<int> colonnes = m_c.config.colonnes();
    const QStringList &titres = list_titres_column_case_inscriptions();
    const QList<int> &largeurs = list_nb_caracteres_column_case_inscriptions();
    for (int c = 0; c < 7; ++c) {
        auto *titre = new QLabel(titres.at(c), m_grille);
        titre->setObjectName(QStringLiteral("titre_colonne_%1").arg(c));
        titre->setFont(police);
        titre->setAlignment(Qt::AlignCenter);
        colore(titre, COUL_LETTRE, COUL_FOND_ECRAN);
        // All seven titles are kept, hidden ones too, so that applique_tete_de_serie can set the
        // TS title.
        m_titres[c] = titre;
        if (colonnes.contains(c))
            m_grille_layout->addWidget(titre, 0, c);
        else
            titre->hide();
    }

    // The read-only grid has NBL rows; otherwise it has one row more.
    const int nb_rangees = lecture_seule ? NBL : NBL + 1;
    for (int r = 0; r < nb_rangees; ++r) {
        std::array<QLabel *, 7> rangee{};
        for (int c = 0; c < 7; ++c) {
            if (!colonnes.contains(c))
                continue;
            auto *cellule = new QLabel(m_grille);
            cellule->setObjectName(QStringLiteral("case_%1_%2").arg(r).arg(c));
            cellule->setFont(police);
            cellule->setAutoFillBackground(true);
            cellule->setAlignment(c >= 1 && c <= 4 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            // The number column and columns 5 and 6 get 10 pixels of padding; the name columns 1
            // to 4 get 4.
            cellule->setFixedWidth(largeur_caracteres(police, largeurs.at(c)) + (c == 0 || c >= 5 ? 10 : 4));
            cellule->setMinimumHeight(QFontMetrics(police).height() + 4);
            cellule->setProperty("rangee", r);
            cellule->setProperty("colonne", c);
            colore(cellule, COUL_LETTRE, COUL_CASE_INS);
            cellule->installEventFilter(this);
            // Offset by one because grid row 0 holds the titles.
            m_grille_layout->addWidget(cellule, r + 1, c);
            rangee[c] = cellule;
        }
        m_cases.append(rangee);
        m_affiche.append(std::array<CaseGrille, 7>{});
    }

    m_scroll = barre_rouge(m_grille, QStringLiteral("scroll_inscriptions"), NBL);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int v) { derouler_grille_inscriptions(v); });
    // Grabbing the bar closes the pick table, whose position would no longer match the scrolled
    // grid.
    connect(m_scroll, &QScrollBar::sliderPressed, this, [this] { fermer_tableau_saisie_des_inscriptions_par_clic(); });
    m_grille_layout->addWidget(m_scroll, 1, 7, NBL, 1);

    // Both boxes are children of the grid. place_WN and ouvre_WModif add them into the cell they
    // cover.
    m_WN = new QLineEdit(m_grille);
    m_WN->setObjectName(QStringLiteral("WN"));
    m_WN->setFont(police);
    m_WN->setStyleSheet(style_boite(BG_WN));
    m_WN->installEventFilter(this);
    m_WModif = new QLineEdit(m_grille);
    m_WModif->setObjectName(QStringLiteral("WModif"));
    m_WModif->setFont(police);
    m_WModif->setStyleSheet(style_boite(COUL_WModif));
    m_WModif->installEventFilter(this);
    m_WModif->hide();
    // In read-only mode the entry box is hidden and no key or Return is connected, so neither box
    // does anything.
    if (lecture_seule) {
        m_WN->hide();
    } else {
        connect(m_WN, &QLineEdit::textEdited, this, &Inscriptions::KeyRelease_WN);
        connect(m_WN, &QLineEdit::returnPressed, this, [this] { Return_WN(); });
        connect(m_WModif, &QLineEdit::textEdited, this, &Inscriptions::KeyRelease_WModif);
        connect(m_WModif, &QLineEdit::returnPressed, this, [this] { Return_WModif(); });
    }

    m_club = new QLabel(this);
    m_club->setObjectName(QStringLiteral("lb_case_vision_club"));
    m_club->setFont(Polices::police(QStringLiteral("arial"), D - 2, true, true));
    m_club->hide();
    recale_avec_repadx();
}

void Inscriptions::recale_avec_repadx()
{
    if (!m_grille_layout)
        return;
    // The spacing on each side of a column's cells: the column is that much
    // wider on each side than its cells, which stay centred in it.
    const QList<int> pad = ::recale_avec_repadx(m_c.config, m_tete_de_serie);
    // Example: cells 80 pixels wide with a padding of 5 give a column at least 90 wide. A column
    // whose cells are all hidden gets 0. Column 7 is the scroll bar.
    for (int c = 0; c < pad.size() && c < m_grille_layout->columnCount(); ++c) {
        int largeur = 0;
        if (c < 7) {
            for (const auto &rangee : m_cases)
                if (rangee[c] && !rangee[c]->isHidden())
                    largeur = std::max(largeur, rangee[c]->width());
        } else if (m_scroll) {
            largeur = m_scroll->width();
        }
        m_grille_layout->setColumnMinimumWidth(c, largeur ? largeur + 2 * pad.at(c) : 0);
    }
}

QScrollBar *Inscriptions::barre_rouge(QWidget *parent, const QString &nom, int pas)
{
    auto *barre = new QScrollBar(Qt::Vertical, parent);
    barre->setObjectName(nom);
    // The add-line and sub-line buttons have height 0, so the bar has no arrows, only a track and
    // a thumb. pas becomes the page step.
    barre->setFixedWidth(15);
    // A red bar: the thumb is red on a grey track.
    barre->setStyleSheet(QStringLiteral("QScrollBar:vertical { background: %1; width: 15px; margin: 0; }"
                                        "QScrollBar::handle:vertical { background: %2; min-height: 12px; }"
                                        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }")
                             .arg(hex_x11("grey85"), hex_x11("red")));
    barre->setPageStep(pas);
    return barre;
}

void Inscriptions::applique_tete_de_serie()
{
    // The T column shows only with seeding on and chosen teams in the configuration.
    const bool montre = m_tete_de_serie && m_c.config.choisies();
    m_titres[TS]->setText(montre ? QStringLiteral("T") : QString(""));
    for (const auto &rangee : m_cases)
        if (rangee[TS])
            rangee[TS]->setVisible(montre);
    if (m_legendeT) {
        m_legendeT->setText(bandeau_inscriptions::legende_T(montre));
        m_legendeT->adjustSize();
    }
    // Every TS cell is marked for redraw, so the redraw below writes it whatever it showed before.
    for (auto &affiche : m_affiche)
        affiche[TS] = A_REDESSINER;
    recale_avec_repadx();
    derouler_grille_inscriptions(premier_visible());
}

// Returns 0 until the scroll bar exists.
int Inscriptions::premier_visible() const { return m_scroll ? m_scroll->value() : 0; }

int Inscriptions::index_de_rangee(int row) const
{
    const int n = m_etat->nb_lignes();
    // Rows below the shown lines give -1. Example: with 3 lines, row 4 gives -1; with 50 lines
    // shown from 20, row 2 gives 22.
    if (row < 0 || row >= std::min(n, NBL))
        return -1;
    return premier_visible_borne(premier_visible(), n) + row;
}

void Inscriptions::derouler_grille_inscriptions(int i)
{
    if (!m_scroll)
        return;
    // Any prompt, edit box and club label are closed first, because their positions belong to the
    // old scroll.
    if (!m_lecture_seule) {
        if (m_prompt)
            eteint_msg_supprimer_inscriptions();
        ferme_WModif();
        // Last: hiding the edit box uncovers the cell under the pointer, whose
        // entry would show its club label over the grid being redrawn.
        m_club->hide();
    }
    const int n = m_etat->nb_lignes();
    i = premier_visible_borne(i, n);
    {
        // Blocked because valueChanged calls this method again.
        const QSignalBlocker bloque(m_scroll);
        m_scroll->setRange(0, premier_visible_fin(n));
        m_scroll->setValue(i);
    }
    const QList<RangeeGrille> rangees = ::derouler_grille_inscriptions(*m_etat, i, m_tete_de_serie);
    for (int r = 0; r < m_cases.size() && r < rangees.size(); ++r)
        for (int c = 0; c < 7; ++c) {
            QLabel *cellule = m_cases[r][c];
            const CaseGrille &v = rangees[r][c];
            // Only cells whose value changed are rewritten; null cells belong to hidden columns.
            if (!cellule || m_affiche[r][c] == v)
                continue;
            m_affiche[r][c] = v;
            cellule->setText(v.texte);
            colore(cellule, v.fg, v.bg);
        }
    maj_suite();
}

void Inscriptions::derouler_fin()
{
    // Scrolls to the last page and then puts the entry box on its line.
    derouler_grille_inscriptions(premier_visible_fin(m_etat->nb_lignes()));
    place_WN();
}

void Inscriptions::place_WN()
{
    if (m_lecture_seule)
        return;
    // Once the quota is reached the entry box is hidden and nothing more can be typed.
    if (m_etat->cota_apres_coup_poules_atteint()) {
        m_WN->hide();
        maj_suite();
        return;
    }
    // The grid row is the entry line plus one, for the title row; the box covers that cell.
    m_grille_layout->addWidget(m_WN, m_etat->ligne_WN_grille() + 1, m_etat->colonne_WN());
    m_WN->show();
    m_WN->raise();
    m_WN->setFocus();
    m_club->hide();
}

void Inscriptions::ouvre_WModif(int row, int col)
{
    QLabel *cellule = m_cases[row][col];
    QString texte = cellule->text();
    // Line breaks are removed from the cell's text. The colour prefix built from the cell's text
    // colour is the one that source_tapee strips.
    texte.remove(QLatin1Char('\n'));
    const QString fg = m_affiche[row][col].fg;
    m_WModif_row = row;
    m_WModif_col = col;
    m_grille_layout->addWidget(m_WModif, row + 1, col);
    m_WModif->setText(couleur_joueur::prefixe(fg) + texte);
    m_WModif->show();
    m_WModif->raise();
    m_WModif->setFocus();
    maj_suite();
}

void Inscriptions::ferme_WModif()
{
    if (!m_WModif || !m_WModif->isVisible())
        return;
    // The pointer's position is kept so that the Enter on the cell this box uncovers can be
    // recognised in filtre_grille.
    m_pointeur_a_la_fermeture = QCursor::pos();
    m_WModif->hide();
    m_WModif->clear();
    // A row of -1 marks the edit box as closed.
    m_WModif_row = -1;
}

// ---- events ----

bool Inscriptions::filtre_grille(QObject *objet, QEvent *event)
{
    // A read-only grid, or one not built yet, filters nothing.
    if (m_lecture_seule || !m_grille)
        return false;
    const QEvent::Type t = event->type();
    if (objet == m_grille) {
        if (t == QEvent::Leave)
            Leave_grille();
        if (t == QEvent::Wheel) {
            const int pas = static_cast<QWheelEvent *>(event)->angleDelta().y() > 0 ? -1 : 1;
            // The redraw clamps the row, so turning the wheel past either end is harmless.
            derouler_grille_inscriptions(premier_visible() + pas);
            return true;
        }
        return false;
    }
    if (objet == m_WN || objet == m_WModif) {
        // A right click opens the name search, as anywhere in the window,
        // instead of the entry's own editing menu.
        if (t == QEvent::ContextMenu)
            return true;
        if (t == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            fermer_tableau_saisie_des_inscriptions_par_clic();
            Button3_case_inscription();
            return true;
        }
        if (t == QEvent::Enter)
            m_club->hide();
        if (t == QEvent::MouseButtonPress)
            fermer_tableau_saisie_des_inscriptions_par_clic();
        if (objet == m_WN && t == QEvent::MouseButtonPress)
            desactive_Lecteur();
        // A press in the edit box clears the reader's table only when that table is showing.
        if (objet == m_WModif && t == QEvent::MouseButtonPress && m_lecteur_affiche)
            efface_tableau_controle_Lecteur();
        if (objet == m_WN && t == QEvent::MouseButtonPress) {
            // A click in the entry box closes what the grid had opened.
            if (m_prompt) {
                eteint_msg_supprimer_inscriptions();
                derouler_grille_inscriptions(premier_visible());
            }
            ferme_WModif();
            maj_suite();
        }
        // A double click closes the edit box and returns to the entry box without applying the
        // text.
        if (objet == m_WModif && t == QEvent::MouseButtonDblClick) {
            ferme_WModif();
            m_WN->setFocus();
            maj_suite();
            return true;
        }
        return false;
    }
    // The prompt's buttons have the prompt as their parent.
    if (m_prompt && objet->parent() == m_prompt && t == QEvent::Enter && m_msg_aide_supprimer) {
        // The help line appears when the pointer first reaches OK or NO.
        m_msg_aide_supprimer->show();
        m_msg_aide_supprimer->raise();
        return false;
    }
    // Only the grid's own cells go further; the prompt's buttons carry no row property.
    if (!objet->property("rangee").isValid() || objet->parent() != m_grille)
        return false;
    const int row = rangee_de(objet);
    const int col = colonne_de(objet);
    switch (t) {
    case QEvent::Enter:
        // The edit box closing uncovers the cell under a pointer that did not
        // move: that entry shows no club label, which would stay over the
        // grid while the organizer types.
        if (static_cast<QEnterEvent *>(event)->globalPosition().toPoint() == m_pointeur_a_la_fermeture)
            m_club->hide();
        else
            Enter_case_inscription(row, col);
        break;
    case QEvent::MouseButtonPress: {
        fermer_tableau_saisie_des_inscriptions_par_clic();
        const auto *souris = static_cast<QMouseEvent *>(event);
        if (souris->button() == Qt::LeftButton)
            Button1_case_inscription(row, col);
        else if (souris->button() == Qt::RightButton)
            Button3_case_inscription();
        // Presses on a cell are consumed whatever the button.
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // Only a left double click on the number column acts; every double click on a cell is
        // consumed.
        if (col == rang && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            Double_Button_1_case_0(row);
        return true;
    default:
        break;
    }
    return false;
}

void Inscriptions::Enter_case_inscription(int row, int col)
{
    if (m_forcage) {
        // The grid feeds the forcing table: the hand where a click would
        // place a name, and no club label.
        m_club->hide();
        const int index = index_de_rangee(row);
        // A click can take a name only on a name column of a listed, not struck-out line whose
        // first player the forcing table accepts.
        const bool prend = col != rang && index >= 0 && index < m_etat->nb_lignes() && !m_etat->est_radiee(index)
                           && m_forcage->peut_prendre(m_etat->listT().at(index).value(champ_inscription::joueur1));
        m_cases[row][col]->setCursor(prend ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    }
    const CaseGrille &v = m_affiche[row][col];
    // A text that holds '=' counts as no text here.
    const bool texte = !v.texte.isEmpty() && !v.texte.contains(QLatin1Char('='));
    m_cases[row][col]->setCursor(texte && v.fg != FG_VERROU ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_club->hide();
    const bool ligne_de_saisie = row == m_etat->ligne_WN_grille();
    // No club label is shown when the display is off, once the quota is reached, over an empty
    // cell, or on the number of the line being typed.
    if (!m_affichage_club || m_etat->cota_apres_coup_poules_atteint() || !texte || (ligne_de_saisie && col == rang))
        return;
    const int N = m_c.config.NB_COLONNES_NOM();
    const int index = index_de_rangee(row);
    const QStringList &ligne = ligne_de_saisie ? m_etat->line_ins() : m_etat->listT().value(index);
    // The typed line is read from the state; a shown row without a line stops here.
    if (!ligne_de_saisie && index < 0)
        return;
    InfoClub info;
    // Club labels sit 3 pixels right and 24 pixels below the cell's corner; for a team's number
    // they sit 57 pixels right.
    QPoint decalage(3, 24);
    if (col >= 1 && col <= N) {
        info = club_du_nom(ligne, col);
    } else if (col == rang && N >= 2) {
        info = clubs_de_l_equipe(ligne, N);
        decalage = QPoint(57, 24);
    } else {
        return;
    }
    m_club->setText(info.texte);
    m_club->setStyleSheet(QStringLiteral("QLabel { %1 border: 1px solid black; }").arg(style_couleurs(info.fg, info.bg)));
    m_club->adjustSize();
    m_club->move(m_cases[row][col]->mapTo(this, decalage));
    m_club->show();
    m_club->raise();
}

void Inscriptions::Leave_grille()
{
    m_club->hide();
    // (-1, -1) is not a real pointer position, so no later Enter is taken for the one uncovered by
    // closing the edit box.
    m_pointeur_a_la_fermeture = QPoint(-1, -1);
}

void Inscriptions::Button1_case_inscription(int row, int col)
{
    if (m_forcage) {
        // While forcing, a click on a registered name feeds the forcing table.
        if (col != rang)
            place_nom_forcage(index_de_rangee(row));
        return;
    }
    // Any click on a cell drops what was typed in the entry box.
    m_WN->clear();
    if (col == rang) {
        maj_suite();
        return;
    }
    const bool ligne_de_saisie = row == m_etat->ligne_WN_grille();
    const int index = index_de_rangee(row);
    // A struck-out or locked line, or a row without a line, only closes the edit box.
    if (!ligne_de_saisie && (index < 0 || m_etat->est_radiee(index) || m_etat->voir_si_verouillage_apc(index))) {
        ferme_WModif();
        maj_suite();
        return;
    }
    // Edit or mark.
    if (m_prompt) {
        eteint_msg_supprimer_inscriptions();
        derouler_grille_inscriptions(premier_visible());
    }
    ferme_WModif();
    if (col == TS || col == MP) {
        // Marks toggle only on listed lines whose cell is showing and where the state allows the
        // mark.
        if (!ligne_de_saisie && m_cases[row][col]->isVisible() && m_etat->marque_possible(index, col)) {
            const ResultatOperation r = m_etat->bascule_marque(index, col);
            if (!r.erreur.isEmpty())
                affiche_erreur_ecran(r.erreur);
            derouler_grille_inscriptions(premier_visible());
            // When the toggle asks for a reload, the entry box is placed again.
            if (r.recharge)
                place_WN();
        }
        m_WN->setFocus();
    } else if (col <= m_c.config.NB_COLONNES_NOM()) {
        const QString texte = m_affiche[row][col].texte;
        if (!texte.isEmpty() && !texte.contains(QLatin1Char('='))) {
            desactive_Lecteur();
            ouvre_WModif(row, col);
        }
    }
    maj_suite();
}

void Inscriptions::Button3_case_inscription()
{
    ferme_WModif();
    m_WN->clear();
    maj_suite();
    // Closes the edit box and clears the entry box before the right-click search opens.
    Button3_self();
}

void Inscriptions::Double_Button_1_case_0(int row)
{
    // deleteLater is used on the help line, so the deletion waits for the event loop.
    if (m_msg_aide_supprimer)
        m_msg_aide_supprimer->deleteLater();
    ferme_WModif();
    // A rotating mêlée's chosen proposal is withdrawn: it has to be chosen
    // again once the list is settled.
    if (m_c.config.melee_tournante() && m_choix_MT) {
        oublie_choix_melees();
        maj_suite();
    }
    // While the forcing table is open the grid feeds it: no strike-out.
    if (m_forcage)
        return;
    if (row == m_etat->ligne_WN_grille()) {
        // The number of the line being typed: it is abandoned.
        if (m_etat->colonne_WN() == 1 && m_WN->text().trimmed().isEmpty())
            return;
        m_etat->abandonne_ligne_en_cours();
        m_WN->clear();
        derouler_grille_inscriptions(premier_visible());
        place_WN();
        // The reader's scan of that line is dropped with it: the reader
        // waits, switched off, for the organizer to switch it on again.
        reinitialise_lecteur_apres_abandon();
        if (m_WN->isVisible())
            m_WN->setFocus();
        return;
    }
    const int index = index_de_rangee(row);
    // Only lines the state allows to be struck out open the prompt.
    if (index < 0 || !m_etat->radiation_possible(index))
        return;
    ouvre_prompt_radiation(row);
}

void Inscriptions::ouvre_prompt_radiation(int row)
{
    if (m_prompt)
        eteint_msg_supprimer_inscriptions();
    fermer_tableau_saisie_des_inscriptions_par_clic();
    const int index = index_de_rangee(row);
    const QString numero = m_etat->listT().at(index).at(rang);
    // Both the grid row and the list index are kept, and radier_ligne reads the index.
    m_index_cases_a_radier = row;
    m_index_ligne_a_radier = index;

    m_prompt = new QFrame(this);
    m_prompt->setObjectName(QStringLiteral("Frame_msg_supprimer_inscriptions"));
    m_prompt->setStyleSheet(QStringLiteral("#Frame_msg_supprimer_inscriptions { %1 border: 1px solid black; }")
                                .arg(style_couleurs(QString(), QStringLiteral("ivory"))));
    auto *rangee = new QHBoxLayout(m_prompt);
    rangee->setContentsMargins(2, 2, 2, 2);
    rangee->setSpacing(2);
    const QString style_bouton = QStringLiteral("QPushButton { %1 border: 1px raised; padding: 1px; }"
                                                "QPushButton:hover { %2 }")
                                     .arg(style_couleurs("white", "grey70"), style_couleurs("yellow", "black"));
    const auto bouton = [&](const QString &texte) {
        auto *b = new QPushButton(texte, m_prompt);
        b->setObjectName(QStringLiteral("bouton_radier_%1").arg(texte));
        b->setFont(arial(10));
        b->setFixedWidth(largeur_caracteres(b->font(), 4) + 8);
        b->setStyleSheet(style_bouton);
        b->setCursor(Qt::PointingHandCursor);
        b->installEventFilter(this);
        return b;
    };
    QPushButton *ok = bouton(QStringLiteral("OK"));
    // The "=====" label stands between OK and NO.
    auto *egal = new QLabel(QStringLiteral("====="), m_prompt);
    egal->setFont(arial(12));
    egal->setStyleSheet(style_couleurs("grey25", "ivory"));
    egal->setFixedWidth(largeur_caracteres(egal->font(), 6));
    QPushButton *non = bouton(QStringLiteral("NO"));
    rangee->addWidget(ok);
    rangee->addWidget(egal);
    rangee->addWidget(non);
    // The hidden entry that takes the keyword, typed blind.
    m_leurre = new QLineEdit(m_prompt);
    m_leurre->setObjectName(QStringLiteral("leurre_msg_supprimer_inscriptions"));
    // The box is 1 pixel square and lowered behind the buttons, so it takes the keys without being
    // seen.
    m_leurre->setGeometry(0, 0, 1, 1);
    m_leurre->lower();

    m_msg_aide_supprimer = new QLabel(radiation::texte_aide_ouverture(numero), this);
    m_msg_aide_supprimer->setObjectName(QStringLiteral("msg_aide_supprimer"));
    m_msg_aide_supprimer->setFont(arial(10));
    m_msg_aide_supprimer->setStyleSheet(style_couleurs("red", COUL_FOND_ECRAN));
    m_msg_aide_supprimer->hide();
    const QString mot_cle = radiation::mot_cle();
    connect(m_leurre, &QLineEdit::textChanged, this, [this, numero, mot_cle](const QString &texte) {
        if (!m_msg_aide_supprimer)
            return;
        // Each change rewrites the help line, which tells whether the typed text matches the
        // keyword.
        m_msg_aide_supprimer->setText(radiation::texte_aide(numero, radiation::correspond_mot_cle(texte, mot_cle)));
        m_msg_aide_supprimer->adjustSize();
    });
    connect(ok, &QPushButton::clicked, this, [this] { radier_ligne(true); });
    connect(non, &QPushButton::clicked, this, [this] { radier_ligne(false); });

    for (QLabel *cellule : m_cases[row])
        if (cellule) {
            // The row is greyed and its cells are marked for redraw, so the next redraw restores
            // their colours.
            colore(cellule, QStringLiteral("ivory"), QStringLiteral("grey80"));
            m_affiche[row][colonne_de(cellule)] = A_REDESSINER;
        }
    m_prompt->adjustSize();
    const QPoint haut = m_cases[row][rang]->mapTo(this, QPoint(0, 0));
    const int gauche = m_grille->mapTo(this, QPoint(0, 0)).x();
    // The prompt sits just to the left of the grid, level with the row.
    m_prompt->move(gauche - m_prompt->width(), haut.y() - 2);
    m_msg_aide_supprimer->adjustSize();
    m_msg_aide_supprimer->move(m_prompt->x() + 8, haut.y() + 28);
    m_prompt->show();
    m_prompt->raise();
    m_leurre->setFocus();
    maj_suite();
}

void Inscriptions::eteint_msg_supprimer_inscriptions()
{
    // The entry box m_leurre is a child of the prompt and goes with it; the pointers are nulled
    // now because deleteLater does not act at once.
    if (m_prompt)
        m_prompt->deleteLater();
    if (m_msg_aide_supprimer)
        m_msg_aide_supprimer->deleteLater();
    m_prompt = nullptr;
    m_msg_aide_supprimer = nullptr;
    m_leurre = nullptr;
    // -1 means no row is awaiting a strike-out.
    m_index_cases_a_radier = -1;
    if (m_WN)
        m_WN->setFocus();
}

void Inscriptions::radier_ligne(bool oui)
{
    if (!m_prompt)
        return;
    const int index = m_index_ligne_a_radier;
    // The keyword is read before the prompt is put out, since that nulls m_leurre. A match is
    // passed to the state as jusqu_a_1.
    const bool jusqu_a_1 = m_leurre && radiation::correspond_mot_cle(m_leurre->text(), radiation::mot_cle());
    // The prompt closes whichever button was pressed, and NO changes nothing else.
    eteint_msg_supprimer_inscriptions();
    if (oui) {
        const ResultatOperation r = m_etat->radier_ligne(index, jusqu_a_1);
        if (!r.erreur.isEmpty())
            affiche_erreur_ecran(r.erreur);
    }
    derouler_grille_inscriptions(premier_visible());
    // A late line struck out leaves the list, and a store that no longer held
    // the row shown was read again: the entry box follows the last line.
    if (oui) {
        // Only after a strike-out are the entry box, the balancing title and the reader set again.
        place_WN();
        // The balancing box heads its choices again.
        if (m_c.config.melee())
            titre_equilibrage(true);
        active_Lecteur();
    }
}
