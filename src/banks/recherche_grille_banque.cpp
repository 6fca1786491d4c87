// The bank window's search by name and first name, or by licence number.

#include "banks/_BANQUE.h"

#include "banks/grille_adherents.h"
#include "banks/grille_banque.h"
#include "common/Pause.h"
#include "common/Polices.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include <utility>

using namespace grille_adherents;

namespace {

// How long the found cell stays yellow on black, passed to Pause::bloque between its two
// colourings in choisit_resultat_recherche.
constexpr int DUREE_CLIGNOTEMENT_MS = 1500;

// SUJET_LICENCE gives the licence title and any other value the name title; both are upper-cased,
// giving "RECHERCHE LICENCE" or "RECHERCHE NOM PRÉNOM".
QString titre_sujet(int sujet)
{
    return (sujet == recherche_banque::SUJET_LICENCE ? QStringLiteral("Recherche Licence")
                                                     : QStringLiteral("Recherche Nom Prénom"))
        .toUpper();
}

// The search field: every key released rebuilds the results; a click in it
// empties and hides the search.
class ChampRecherche : public QLineEdit
{
public:
    // relache runs after each key release except Return, Enter and '='; clic runs on Escape and on
    // every mouse press in the field.
    ChampRecherche(QWidget *parent, std::function<void()> relache, std::function<void()> clic)
        : QLineEdit(parent), m_relache(std::move(relache)), m_clic(std::move(clic))
    {
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Escape closes the search, as a click in the field does.
        if (event->key() == Qt::Key_Escape) {
            // Accepted and not passed on to QLineEdit, so the field does nothing else with this
            // Escape.
            event->accept();
            m_clic();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        // The base class runs first, so the text already holds the key's effect when the results
        // are rebuilt.
        QLineEdit::keyReleaseEvent(event);
        if (event->key() == Qt::Key_Equal) {
            // Every '=' is removed, e.g. "DUP=" becomes "DUP", and the results are not rebuilt for
            // this release.
            setText(text().remove(QLatin1Char('=')));
            return;
        }
        // Return and Enter are skipped because returnPressed already ran
        // Return_entry_recherche_nom, which rebuilds the results and may have closed the search.
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            m_relache();
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // QLineEdit handles the press first (cursor placement); the callback then runs, and in the
        // bank window it empties m_WN and closes the search.
        QLineEdit::mousePressEvent(event);
        m_clic();
    }

private:
    std::function<void()> m_relache;
    std::function<void()> m_clic;
};

// The clickable title above the field. A press runs its callback (the subject switch in the bank
// window); the text turns red under the pointer and takes the grey15 colours again when the
// pointer leaves.
class TitreRecherche : public QLabel
{
public:
    TitreRecherche(QWidget *parent, std::function<void()> clic) : QLabel(parent), m_clic(std::move(clic))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *) override { m_clic(); }
    void enterEvent(QEnterEvent *) override { setStyleSheet(QStringLiteral("QLabel { color: red; }")); }
    void leaveEvent(QEvent *) override { setStyleSheet(QStringLiteral("QLabel { %1 }").arg(style_couleurs(QStringLiteral("grey15")))); }

private:
    std::function<void()> m_clic;
};

} // namespace

// Builds the search frame once, hidden: title, entry and a six-line result list in one column,
// each centred and sized from the bold font's character width. allume_frame_recherche_nom shows
// the frame and ferme_recherche hides it; every widget is a Qt child of the frame, itself a child
// of this window.
void Tableur::construit_frame_recherche_nom()
{
    m_frame_recherche = new QFrame(this);
    m_frame_recherche->setObjectName(QStringLiteral("frame_recherche_nom"));
    m_frame_recherche->setStyleSheet(
        QStringLiteral("QFrame#frame_recherche_nom { %1 }").arg(style_couleurs(QString(), couleur_fond())));
    auto *lignes = new QVBoxLayout(m_frame_recherche);
    lignes->setContentsMargins(2, 2, 2, 2);
    lignes->setSpacing(2);
    // Bold Arial at the letter size, capped at 12 points.
    const QFont gras = Polices::police(QStringLiteral("arial"), std::min(12, dim_lettre()), true);
    m_titre_recherche = new TitreRecherche(m_frame_recherche, [this] { bascule_sujet_recherche(); });
    m_titre_recherche->setObjectName(QStringLiteral("titre_recherche"));
    m_titre_recherche->setFont(gras);
    m_titre_recherche->setAlignment(Qt::AlignCenter);
    m_titre_recherche->setFixedWidth(largeur_caracteres(gras, 26));
    m_titre_recherche->setText(titre_sujet(m_case_entite_recherchee));
    m_titre_recherche->setToolTip(QStringLiteral("Un clic passe de la recherche par nom à la recherche par licence, et retour"));
    lignes->addWidget(m_titre_recherche, 0, Qt::AlignHCenter);
    // The click callback hides the cell editor and empties m_WN before closing; ferme_recherche
    // may still reopen the cell being corrected from what was saved at the opening.
    auto *champ = new ChampRecherche(m_frame_recherche, [this] { KeyRelease_entry_recherche_nom(); }, [this] {
        m_WN->clear();
        if (m_WModif)
            m_WModif->hide();
        ferme_recherche();
    });
    m_entry_recherche = champ;
    m_entry_recherche->setObjectName(QStringLiteral("entry_recherche_nom"));
    m_entry_recherche->setFont(gras);
    m_entry_recherche->setAlignment(Qt::AlignCenter);
    m_entry_recherche->setFixedWidth(largeur_caracteres(gras, 28));
    m_entry_recherche->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid black; }"));
    connect(m_entry_recherche, &QLineEdit::returnPressed, this, &Tableur::Return_entry_recherche_nom);
    lignes->addWidget(m_entry_recherche, 0, Qt::AlignHCenter);
    m_liste_recherche = new QListWidget(m_frame_recherche);
    m_liste_recherche->setObjectName(QStringLiteral("liste_recherche_nom"));
    m_liste_recherche->setFont(gras);
    // The list is 28 characters wide plus 20 px for the 15 px scroll bar, and six font lines plus
    // 6 px high; a 16 px line gives 102 px.
    m_liste_recherche->setFixedSize(largeur_caracteres(gras, 28) + 20, 6 * QFontMetrics(gras).height() + 6);
    m_liste_recherche->setStyleSheet(QStringLiteral("QListWidget { %1 } QScrollBar:vertical { background: red; width: 15px; }")
                                         .arg(style_couleurs(QStringLiteral("grey15"), QStringLiteral("ivory"))));
    // The row clicked is an index into m_resultats_recherche, since the list is filled from those
    // results in the same order.
    connect(m_liste_recherche, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { choisit_resultat_recherche(m_liste_recherche->row(item)); });
    // Escape in the list closes the search too.
    auto *echap = new QShortcut(QKeySequence(Qt::Key_Escape), m_liste_recherche);
    // WidgetShortcut: this Escape acts only while the list has focus; in the field, Escape is
    // handled by the field's keyPressEvent.
    echap->setContext(Qt::WidgetShortcut);
    connect(echap, &QShortcut::activated, this, &Tableur::ferme_recherche);
    lignes->addWidget(m_liste_recherche, 0, Qt::AlignHCenter);
    // Sized now, so width() is right when allume_frame_recherche_nom centres the frame.
    m_frame_recherche->adjustSize();
    m_frame_recherche->hide();
}

void Tableur::bascule_sujet_recherche()
{
    // After the flip, the search is run again on the current text; sujet_du_texte may then choose
    // another subject from what is typed. Focus goes back to the field, since the click went to
    // the title.
    m_case_entite_recherchee = m_case_entite_recherchee == recherche_banque::SUJET_NOM ? recherche_banque::SUJET_LICENCE
                                                                                      : recherche_banque::SUJET_NOM;
    m_titre_recherche->setText(titre_sujet(m_case_entite_recherchee));
    KeyRelease_entry_recherche_nom();
    m_entry_recherche->setFocus();
}

// Opens the search. It saves where focus was, unless it was already inside the frame, and, when a
// cell is being corrected, its row, column and text. It then closes the other frames, empties the
// search, the cell editor and m_WN, and shows the frame with focus in the field.
void Tableur::allume_frame_recherche_nom()
{
    // Where the keys went before the search, they go after it: a cell being
    // corrected is opened again as it stood.
    if (QWidget *focus = focusWidget(); focus && !m_frame_recherche->isAncestorOf(focus))
        m_focus_avant_recherche = focus;
    // Reset on each opening, so a correction saved by an earlier search is never restored.
    m_modif_avant_recherche.reset();
    // Saved only while the editor is shown with a valid row and column; its text is taken before
    // the editor is cleared below.
    if (m_WModif && m_WModif->isVisible() && m_rangee_modif >= 0 && m_colonne_modif >= 0)
        m_modif_avant_recherche = ModifEnCours{m_rangee_modif, m_colonne_modif, m_WModif->text()};
    fermer_toutes_frames_modif();
    destroy_frame_tableau_suppression_club();
    raz_recherche_nom();
    if (m_WModif) {
        m_WModif->clear();
        m_WModif->hide();
    }
    m_WN->clear();
    // Prepared on each opening from the current member list, so members added since the last
    // search are found.
    m_recherche.prepare(m_list_inscrits);
    // Centred across the screen, 80 px from the top: a 1920 px screen and a 300 px frame give x =
    // 810.
    m_frame_recherche->move((largeur_ecran() - m_frame_recherche->width()) / 2, 80);
    m_frame_recherche->show();
    m_frame_recherche->raise();
    m_entry_recherche->setFocus();
}

// Both saved values are taken and reset first, so a second close restores nothing. With a saved
// correction and focus formerly in the cell editor, the editor is reopened at that row and column
// with its text all selected, so typing replaces it. Otherwise the saved widget gets focus, or
// m_WN when there is none or it is hidden or disabled.
void Tableur::ferme_recherche()
{
    raz_recherche_nom();
    m_frame_recherche->hide();
    QWidget *focus = m_focus_avant_recherche;
    m_focus_avant_recherche = nullptr;
    const std::optional<ModifEnCours> modif = std::exchange(m_modif_avant_recherche, std::nullopt);
    if (modif && focus == m_WModif) {
        ouvre_WModif(modif->rangee, modif->colonne);
        m_WModif->setText(modif->texte);
        m_WModif->selectAll();
        return;
    }
    if (!focus || !focus->isVisible() || !focus->isEnabled())
        focus = m_WN;
    focus->setFocus();
}

// The field, the list and the results are emptied together, so the list never shows rows the
// results no longer hold.
void Tableur::raz_recherche_nom()
{
    m_entry_recherche->clear();
    m_liste_recherche->clear();
    m_resultats_recherche.clear();
}

// Leading blanks are stripped and the text upper-cased, so "  dupont" becomes "DUPONT". The
// subject is then set from the text, the search run, and the list refilled in result order.
void Tableur::KeyRelease_entry_recherche_nom()
{
    QString texte = m_entry_recherche->text();
    qsizetype i = 0;
    while (i < texte.size() && texte.at(i).isSpace())
        ++i;
    texte = texte.mid(i).toUpper();
    // Written back only when it changed, since setText puts the cursor at the end and would
    // otherwise move it on every key.
    if (texte != m_entry_recherche->text())
        m_entry_recherche->setText(texte);
    // What is typed says what is searched, each time: a number a licence,
    // letters a name; the title says which.
    const int sujet = recherche_banque::sujet_du_texte(texte, m_case_entite_recherchee);
    if (sujet != m_case_entite_recherchee) {
        m_case_entite_recherchee = sujet;
        m_titre_recherche->setText(titre_sujet(m_case_entite_recherchee));
    }
    m_resultats_recherche = m_recherche.cherche(m_list_inscrits, texte, m_case_entite_recherchee);
    m_liste_recherche->clear();
    for (const recherche_banque::Resultat &r : std::as_const(m_resultats_recherche))
        m_liste_recherche->addItem(r.texte);
}

// The results are rebuilt first, so the count matches the text as it stands. Exactly one result is
// chosen; none or several close the search without moving the grid.
void Tableur::Return_entry_recherche_nom()
{
    KeyRelease_entry_recherche_nom();
    if (m_resultats_recherche.size() == 1) {
        choisit_resultat_recherche(0);
        return;
    }
    ferme_recherche();
}

void Tableur::choisit_resultat_recherche(int i)
{
    // An index outside the results only closes the search.
    if (i < 0 || i >= m_resultats_recherche.size()) {
        ferme_recherche();
        return;
    }
    // Copied, because ferme_recherche empties m_resultats_recherche.
    const recherche_banque::Resultat trouve = m_resultats_recherche.at(i);
    // The line found is brought into view: the keys go to the entry field.
    m_modif_avant_recherche.reset();
    ferme_recherche();
    // A position past the member list stops here, with the search already closed.
    if (trouve.position >= m_list_inscrits.size())
        return;
    // vue_pour gives the first grid row to scroll to and the row where the player then appears.
    const recherche_banque::Vue vue = recherche_banque::vue_pour(trouve.position);
    derouler_grille_adherents(vue.premiere);
    // The cell found flashes, yellow on black.
    const CaseGrille avant = m_grille->cellule(vue.rangee, trouve.colonne);
    m_grille->met_cellule(vue.rangee, trouve.colonne, {avant.texte, QStringLiteral("black"), QStringLiteral("yellow")});
    // repaint rather than update, so the yellow is drawn before the blocking pause.
    m_grille->repaint();
    Pause::bloque(DUREE_CLIGNOTEMENT_MS);
    // The grid is checked again after the pause; without it, nothing more is done.
    if (!m_grille)
        return;
    // The cell's own colours come back first, so montre_rangee_trouvee changes only the background
    // and keeps the text and its colour.
    m_grille->met_cellule(vue.rangee, trouve.colonne, avant);
    montre_rangee_trouvee(vue.rangee);
    m_WN->setFocus();
}

// Each of the NB_COLONNES cells of the row gets the background COUL_BALAYAGE, keeping its text and
// text colour.
void Tableur::montre_rangee_trouvee(int rangee)
{
    // The player's row stays lit, as under the pointer, until the pointer
    // passes over it or the grid is drawn again.
    for (int c = 0; c < NB_COLONNES; ++c) {
        CaseGrille cellule = m_grille->cellule(rangee, c);
        cellule.fond = COUL_BALAYAGE;
        m_grille->met_cellule(rangee, c, cellule);
    }
}
