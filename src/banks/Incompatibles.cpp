/*
 * Builds and runs the dialog of incompatible pairs: a frameless window with the bank's names on
 * the left and two aligned lists on the right, holding the first and second name of each pair.
 * Pairs are read with lecture_list_noms_incompatibles into the EditionIncompatibles held in
 * m_edition. Clicks on names or on pair rows change that edition, which is written at once with
 * enregistre_list_noms_incompatibles; a copy taken beforehand restores it when the write throws
 * CarreauError. After a failed read m_paires_lues stays false, and paires_lues reads again before
 * any change, so pairs are never written over a file that could not be read. allume_incompatibles
 * must run first, because it creates the list widgets that every other method uses.
 */
#include "banks/Incompatibles.h"

#include "common/Ecran.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Polices.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Fixes the height of the three lists: liste sizes them for NB_LIGNES_INCOMPATIBLES - 2 = 15 rows
// of text.
constexpr int NB_LIGNES_INCOMPATIBLES = 17;

// How far accented capitals rise above the font's ascent, plus one pixel.
int hauteur_accents(const QFont &police)
{
    const QFontMetrics fm(police);
    // tightBoundingRect's top is negative above the baseline, so its negation is the height of the
    // tallest accented capital. With glyphs reaching 14 px and an ascent of 12, the result is 2 +
    // 1 = 3; when the accents fit inside the ascent, it is 1.
    const int haut = -fm.tightBoundingRect(QStringLiteral("ÉÈÊËÀÂÎÏÔÛÙÇ")).top();
    return std::max(0, haut - fm.ascent()) + 1;
}

QListWidget *liste(QWidget *parent, const QString &nom, const QFont &police)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(nom);
    l->setFont(police);
    // The rows are spaced by the accents' height, so that the first row,
    // drawn from the list's top edge, keeps its accents.
    const int espace = hauteur_accents(police);
    l->setSpacing(espace);
    // Width is 30 characters plus 20 px. Height is 15 rows of font height plus spacing, then one
    // more spacing and 6 px: with a height of 16 and a spacing of 3, that is 15 × 19 + 3 + 6 =
    // 294.
    l->setFixedSize(largeur_caracteres(police, 30) + 20,
                    (NB_LIGNES_INCOMPATIBLES - 2) * (QFontMetrics(police).height() + espace) + espace + 6);
    l->setStyleSheet(QStringLiteral("QListWidget { color: black; background: white; }"));
    return l;
}

} // namespace

Incompatibles::Incompatibles(QWidget *support, const banque_adherents &list_inscrits, const QString &nom_logo,
                             int dim_lettre, int LG, int HT)
    : QWidget(support, Qt::Window | Qt::FramelessWindowHint)
    , m_support(support)
    , m_list_inscrits(list_inscrits)
    , m_nom_logo(nom_logo)
    , m_dim_lettre(dim_lettre)
    , m_LG(LG)
    , m_HT(HT)
{
    // The stylesheet selector below matches this object name, so the grey background applies only
    // to the window and not to its children.
    setObjectName(QStringLiteral("incompatibles"));
    // Closing, including through fermer_incompatibles, destroys the dialog together with its lists
    // and its edition.
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("QWidget#incompatibles { %1 }").arg(style_couleurs(QString(), QStringLiteral("grey75"))));
}

void Incompatibles::montre_erreur(const QString &message) { affiche_erreur(this, message); }

bool Incompatibles::lit_paires()
{
    try {
        // m_edition is replaced only when the read succeeds; on a throw it keeps what it held,
        // which is empty when the dialog is built.
        m_edition = EditionIncompatibles(lecture_list_noms_incompatibles());
        m_paires_lues = true;
        return true;
    } catch (const CarreauError &e) {
        // Without a readable file no pair can change; paires_lues makes the next click read the
        // file again.
        montre_erreur(e.message()
                      + QStringLiteral(" Aucune paire ne peut être ajoutée ni retirée avant qu'il soit lu : il est relu "
                                       "au prochain clic."));
        return false;
    }
}

// Runs before every change. A read that succeeds late refills the pair lists, so they show the
// file's pairs before the edition acts on them.
bool Incompatibles::paires_lues()
{
    if (m_paires_lues)
        return true;
    if (!lit_paires())
        return false;
    remplit_listes_paires();
    return true;
}

void Incompatibles::allume_incompatibles()
{
    // The widgets must exist before names are added and before lit_paires and
    // remplit_listes_paires fill the lists.
    construction_tableau_incompatibles_en_eux();
    m_listbox_tous_les_noms->addItems(noms_pour_incompatibles(m_list_inscrits));
    setGeometry(0, 0, m_LG, m_HT - 40);
    show();
    raise();
    // The result is ignored: on failure the error is already shown, and the lists are filled from
    // the edition as it stands.
    lit_paires();
    remplit_listes_paires();
}

void Incompatibles::construction_tableau_incompatibles_en_eux()
{
    auto *boite = new QFrame(this);
    boite->setObjectName(QStringLiteral("boite_incompatibles"));
    boite->setStyleSheet(QStringLiteral("QFrame#boite_incompatibles { border: 2px solid black; %1 }")
                             .arg(style_couleurs(QString(), QStringLiteral("grey85"))));
    auto *grille = new QGridLayout(boite);
    const QFont gras = Polices::police(QStringLiteral("arial"), m_dim_lettre, true);
    const int marge = largeur_caracteres(gras, 1);
    grille->setColumnMinimumWidth(0, marge);
    // Columns 0 and 7 are margins one character wide on each side of the box.
    grille->setColumnMinimumWidth(7, marge);

    auto *fermer = new QPushButton(QStringLiteral("Fermer"), boite);
    fermer->setObjectName(QStringLiteral("bouton_fermer_incompatibles"));
    fermer->setFont(gras);
    fermer->setFixedWidth(largeur_caracteres(gras, 11));
    fermer->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 2px outset grey; } QPushButton:hover { %2 }")
                              .arg(hex_x11(QStringLiteral("grey15")),
                                   style_couleurs(QStringLiteral("grey15"), QStringLiteral("ivory"))));
    connect(fermer, &QPushButton::clicked, this, &Incompatibles::fermer_incompatibles);
    grille->addWidget(fermer, 0, 1, 1, 7, Qt::AlignRight);

    QLabel *titre = etiquette(boite, QStringLiteral("Sélection des joueurs incompatibles entre eux"),
                              Polices::police(QStringLiteral("arial"), m_dim_lettre + 6, true), QStringLiteral("black"),
                              QStringLiteral("grey85"), QStringLiteral("titre_incompatibles"));
    titre->setAlignment(Qt::AlignCenter);
    titre->setMinimumHeight(3 * QFontMetrics(titre->font()).height());
    grille->addWidget(titre, 1, 0, 1, 8);
    grille->addWidget(etiquette(boite, QStringLiteral("Cliquer 2 à 2 les incompatibles"), gras, QStringLiteral("black"),
                                QStringLiteral("grey85")),
                      2, 1, 1, 2);
    grille->addWidget(etiquette(boite, QStringLiteral("Nom1"), gras, QStringLiteral("black"), QStringLiteral("grey85")), 2, 4);
    grille->addWidget(etiquette(boite, QStringLiteral("Nom2"), gras, QStringLiteral("black"), QStringLiteral("grey85")), 2, 5);

    m_listbox_tous_les_noms = liste(boite, QStringLiteral("listbox_tous_les_noms"), gras);
    m_listbox_tous_les_noms->setSelectionMode(QAbstractItemView::SingleSelection);
    grille->addWidget(m_listbox_tous_les_noms, 3, 1, 1, 2);
    // Column 3 is an empty gap seven characters wide between the names and the pair lists.
    grille->setColumnMinimumWidth(3, largeur_caracteres(gras, 7));
    m_listbox_incompatibles1 = liste(boite, QStringLiteral("listbox_incompatibles1"), gras);
    m_listbox_incompatibles2 = liste(boite, QStringLiteral("listbox_incompatibles2"), gras);
    for (QListWidget *l : {m_listbox_incompatibles1, m_listbox_incompatibles2}) {
        // Several pairs can be chosen at once. The lists' own scroll bars are hidden because the
        // shared bar moves both. The filter on the viewports routes their clicks to eventFilter.
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->viewport()->installEventFilter(this);
    }
    grille->addWidget(m_listbox_incompatibles1, 3, 4);
    grille->addWidget(m_listbox_incompatibles2, 3, 5);
    // One scroll bar moves both pair lists.
    auto *defile = new QScrollBar(Qt::Vertical, boite);
    defile->setObjectName(QStringLiteral("yview_incompatibles"));
    // Only the first list's range is copied to the shared bar; its value is pushed to both lists,
    // which keeps their rows level.
    connect(m_listbox_incompatibles1->verticalScrollBar(), &QScrollBar::rangeChanged, defile, &QScrollBar::setRange);
    connect(defile, &QScrollBar::valueChanged, m_listbox_incompatibles1->verticalScrollBar(), &QScrollBar::setValue);
    connect(defile, &QScrollBar::valueChanged, m_listbox_incompatibles2->verticalScrollBar(), &QScrollBar::setValue);
    grille->addWidget(defile, 3, 6);
    grille->addWidget(etiquette(boite, QStringLiteral("Après sélection \"Clic Gauche\" + \"Clic Droit\" pour suppression DIRECTE"),
                                Polices::police(QStringLiteral("arial"), m_dim_lettre - 2, true), QStringLiteral("black"),
                                QStringLiteral("grey85")),
                      5, 4, 1, 3);

    connect(m_listbox_tous_les_noms, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { select_nom_incompatible(m_listbox_tous_les_noms->row(item)); });
    boite->adjustSize();
    // Centres the box in the window's area of m_HT - 40, the height set in allume_incompatibles.
    // std::max keeps the box's corner on screen when the box is larger than the window.
    boite->move(std::max(0, (m_LG - boite->width()) / 2), std::max(0, (m_HT - 40 - boite->height()) / 2));
}

void Incompatibles::remplit_listes_paires()
{
    m_listbox_incompatibles1->clear();
    m_listbox_incompatibles2->clear();
    m_listbox_incompatibles1->addItems(m_edition.liste_nom1());
    m_listbox_incompatibles2->addItems(m_edition.liste_nom2());
    // Once the rows are refilled, remembered row numbers would point at other pairs, so both are
    // dropped.
    m_indices_listbox_incompatibles1.clear();
    m_indices_listbox_incompatibles2.clear();
}

bool Incompatibles::enregistre()
{
    try {
        // Writes every pair of the edition, not only the changed one.
        enregistre_list_noms_incompatibles(m_edition.paires());
        return true;
    } catch (const CarreauError &e) {
        montre_erreur(e.message());
        return false;
    }
}

void Incompatibles::select_nom_incompatible(int rangee)
{
    // Rejects any row outside the list, such as -1 for an item the list does not hold.
    if (rangee < 0 || rangee >= m_listbox_tous_les_noms->count())
        return;
    const QString nom = m_listbox_tous_les_noms->item(rangee)->text();
    // Pairs never written over a file that could not be read.
    if (!paires_lues()) {
        m_listbox_tous_les_noms->clearSelection();
        return;
    }
    // The copy is taken before the change, so a failed write restores the edition exactly.
    const EditionIncompatibles avant = m_edition;
    const EditionIncompatibles::Suite suite = m_edition.select_nom_incompatible(nom);
    // The selection goes once a pair is completed or refused. A first name of a pair stays
    // highlighted while it waits for the second.
    if (suite == EditionIncompatibles::Suite::Ajoutee || suite == EditionIncompatibles::Suite::Refusee)
        m_listbox_tous_les_noms->clearSelection();
    // A pair that could not be written is taken back.
    if (suite == EditionIncompatibles::Suite::Ajoutee && !enregistre())
        m_edition = avant;
    remplit_listes_paires();
}

void Incompatibles::select_listbox_incompatibles(int liste, const QList<int> &rangees)
{
    // Any value of liste other than 1 selects the list "Nom2".
    QListWidget *choisie = liste == 1 ? m_listbox_incompatibles1 : m_listbox_incompatibles2;
    QListWidget *autre = liste == 1 ? m_listbox_incompatibles2 : m_listbox_incompatibles1;
    // Both lists lose the marks of the previous choice before new rows are marked.
    for (QListWidget *l : {choisie, autre})
        for (int i = 0; i < l->count(); ++i) {
            l->item(i)->setBackground(Qt::white);
            l->item(i)->setForeground(Qt::black);
        }
    autre->clearSelection();
    {
        // Selection signals are blocked while the selection is rebuilt from rangees.
        const QSignalBlocker bloque(choisie);
        choisie->clearSelection();
        for (const int r : rangees)
            if (r >= 0 && r < choisie->count())
                choisie->item(r)->setSelected(true);
    }
    // The same rows of the other list stand out, so that whole pairs show.
    for (const int r : rangees)
        if (r >= 0 && r < autre->count()) {
            // The other list's rows are coloured with the palette's highlight rather than
            // selected, so only the chosen list holds a selection.
            autre->item(r)->setBackground(palette().highlight());
            autre->item(r)->setForeground(QColor(0xe5, 0xe5, 0xe5));
        }
    (liste == 1 ? m_indices_listbox_incompatibles1 : m_indices_listbox_incompatibles2) = rangees;
    (liste == 1 ? m_indices_listbox_incompatibles2 : m_indices_listbox_incompatibles1).clear();
}

void Incompatibles::efface_incompatibles()
{
    // select_listbox_incompatibles fills one index list and clears the other, and
    // remplit_listes_paires clears both; the first list is checked first.
    const QList<int> rangees =
        !m_indices_listbox_incompatibles1.isEmpty() ? m_indices_listbox_incompatibles1 : m_indices_listbox_incompatibles2;
    // With no row chosen, nothing happens and no read is tried.
    if (rangees.isEmpty() || !paires_lues())
        return;
    const EditionIncompatibles avant = m_edition;
    // Only a removal that efface_incompatibles reports is written; a failed write restores the
    // copy.
    if (m_edition.efface_incompatibles(rangees) && !enregistre())
        m_edition = avant;
    remplit_listes_paires();
}

void Incompatibles::fermer_incompatibles() { close(); }

bool Incompatibles::eventFilter(QObject *objet, QEvent *event)
{
    for (const int liste : {1, 2}) {
        QListWidget *l = liste == 1 ? m_listbox_incompatibles1 : m_listbox_incompatibles2;
        if (!l || objet != l->viewport())
            continue;
        // A right press on either pair list removes the chosen pairs and is consumed, so it does
        // not change the selection.
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            efface_incompatibles();
            return true;
        }
        // On a left release the widget has already updated its selection; that selection is passed
        // on, and the event is not consumed.
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            QList<int> rangees;
            for (const QModelIndex &index : l->selectionModel()->selectedRows())
                rangees.append(index.row());
            // Rows go out in ascending order: picking row 5 and then row 2 gives [2, 5].
            std::sort(rangees.begin(), rangees.end());
            select_listbox_incompatibles(liste, rangees);
        }
    }
    return QWidget::eventFilter(objet, event);
}
