/*
 * A floating frame lists licence-handout entries, each a name and a number, in a fixed count of
 * label rows. The rows scroll through the entries with a scrollbar or the mouse wheel, under a
 * title row with a print button and a closing cross. `creation_tableau_licence` rebuilds every
 * child widget for a mode. In "normal" the entries come from `imprimer_retraitlicences::entrees`;
 * in "reduit" there are none and no rows are shown. `remplit_rangees` copies the entries from
 * `m_premier` into the row labels. `eventFilter` handles the frame's filtered labels and its root:
 * the wheel scrolls, a press on the cross closes, and a press on any other filtered label switches
 * mode, both through queued calls.
 */
#include "printing/tableau_remise_licences.h"

#include "common/Ecran.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Paths.h"
#include "common/Polices.h"
#include "printing/Document.h"

#include <QApplication>
#include <QGridLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A label `caracteres` characters of its font wide.
void largeur_en_caracteres(QLabel *l, int caracteres)
{
    // Adds 6 pixels to the measured width of the characters.
    l->setFixedWidth(largeur_caracteres(l->font(), caracteres) + 6);
}

} // namespace

Remise_licences::Remise_licences(QWidget *root, QList<QStringList> listpouraffichage, QString coulroot,
                                 QString titreconcours, QString logo)
    : QFrame(root), m_root(root), m_lignes(std::move(listpouraffichage)), m_fond(std::move(coulroot)),
      m_titre(std::move(titreconcours)), m_logo(std::move(logo))
{
    setObjectName(QStringLiteral("Remise_licences"));
    // Closing the frame also deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Filtering the root lets the wheel over the root scroll the list, while presses on the root
    // pass on unchanged.
    if (m_root)
        m_root->installEventFilter(this);
}

void Remise_licences::commandement_Remise_licences() { creation_tableau_licence(QStringLiteral("normal")); }

void Remise_licences::creation_tableau_licence(const QString &mode)
{
    m_mode = mode;
    // The old direct children go first, and their own children with them, then the old layout,
    // which must be gone before a new one can be set on the frame. `m_rangees` and `m_barre`
    // pointed into the deleted widgets, so they are reset.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    delete layout();
    m_rangees.clear();
    m_barre = nullptr;
    m_premier = 0;
    // In "reduit" the entry list is emptied, and the print button then passes that empty list.
    m_entrees = mode == QStringLiteral("reduit") ? QList<imprimer_retraitlicences::Entree>()
                                                 : imprimer_retraitlicences::entrees(m_lignes);

    auto *corps = new QVBoxLayout(this);
    corps->setContentsMargins(0, 0, 0, 0);
    corps->setSpacing(0);
    auto *table = new QWidget(this);
    table->setObjectName(QStringLiteral("table_Remise_licences"));
    table->setAutoFillBackground(true);
    table->setStyleSheet(QStringLiteral("#table_Remise_licences { background: %1; }").arg(hex_x11(m_fond)));
    auto *grille = new QGridLayout(table);
    grille->setContentsMargins(2, 2, 2, 2);
    grille->setHorizontalSpacing(0);
    grille->setVerticalSpacing(0);
    corps->addWidget(table);

    // Title row: the title, the print button, the closing cross.
    const QString grey10 = QStringLiteral("grey10");
    QLabel *titre = etiquette(table, QStringLiteral("Nom et Inscription"), Polices::arial(12, true), grey10, m_fond,
                              QStringLiteral("titre_Remise_licences"));
    titre->setAlignment(Qt::AlignCenter);
    grille->addWidget(titre, 0, 0);
    auto *imprimer = new QToolButton(table);
    imprimer->setObjectName(QStringLiteral("imprimer_Remise_licences"));
    // The icon is read from the program folder; a missing or unreadable file leaves a text button.
    const QImage icone = QImageReader(Paths::current().programme() + QStringLiteral("/iconeprint.gif")).read();
    if (icone.isNull())
        imprimer->setText(QStringLiteral("Imprimer"));
    else
        imprimer->setIcon(QIcon(QPixmap::fromImage(icone)));
    imprimer->setCursor(Qt::PointingHandCursor);
    imprimer->setStyleSheet(QStringLiteral("QToolButton { background: white; border: 1px groove grey; }"
                                           "QToolButton:hover { background: %1; }")
                                .arg(hex_x11(QStringLiteral("orange"))));
    connect(imprimer, &QToolButton::clicked, this, [this] { imprimer_Remise_licences(); });
    grille->addWidget(imprimer, 0, 1);
    QLabel *croix = etiquette(table, QStringLiteral("X"), Polices::arial(14, true), grey10, m_fond,
                              QStringLiteral("fermer_Remise_licences"));
    croix->setCursor(Qt::PointingHandCursor);
    // Presses on the cross are recognised in `eventFilter` by its object name.
    croix->installEventFilter(this);
    grille->addWidget(croix, 0, 2, Qt::AlignCenter);

    QLabel *nom = etiquette(table, QStringLiteral("Nom"), Polices::arial(10, true), grey10, m_fond, QString());
    largeur_en_caracteres(nom, 23);
    grille->addWidget(nom, 1, 0);
    QLabel *numero = etiquette(table, QStringLiteral("N°"), Polices::arial(10, true), grey10, m_fond, QString());
    largeur_en_caracteres(numero, 4);
    grille->addWidget(numero, 1, 1);

    if (m_mode != QStringLiteral("reduit")) {
        // At most NB_RANGEES rows are built; fewer entries give fewer rows.
        const int n = std::min<int>(int(m_entrees.size()), NB_RANGEES);
        for (int r = 0; r < n; ++r) {
            const QString fond = r % 2 == 0 ? QStringLiteral("grey85") : QStringLiteral("grey80");
            QLabel *cnom = etiquette(table, QString(), Polices::arial(10, true), QStringLiteral("black"), fond,
                                     QStringLiteral("nom_Remise_licences_%1").arg(r));
            largeur_en_caracteres(cnom, 30);
            QLabel *cnum = etiquette(table, QString(), Polices::arial(10, true), QStringLiteral("black"), fond,
                                     QStringLiteral("numero_Remise_licences_%1").arg(r));
            largeur_en_caracteres(cnum, 4);
            // Rows alternate two greys, and odd rows get 1 pixel above and below.
            if (r % 2 == 1) {
                cnom->setContentsMargins(0, 1, 0, 1);
                cnum->setContentsMargins(0, 1, 0, 1);
            }
            for (QLabel *c : {cnom, cnum}) {
                c->setCursor(Qt::PointingHandCursor);
                // Row labels are filtered too, so a press on a row switches mode like the switch
                // label does.
                c->installEventFilter(this);
            }
            grille->addWidget(cnom, 2 + r, 0);
            grille->addWidget(cnum, 2 + r, 1);
            m_rangees.append(std::make_pair(cnom, cnum));
        }
        m_barre = new QScrollBar(Qt::Vertical, table);
        m_barre->setObjectName(QStringLiteral("barre_Remise_licences"));
        // The top entry can go from 0 to the entry count minus NB_RANGEES. Example: 25 entries
        // with 10 rows give 0 to 15; fewer entries than rows give 0 to 0.
        m_barre->setRange(0, std::max(0, int(m_entrees.size()) - NB_RANGEES));
        m_barre->setPageStep(NB_RANGEES);
        connect(m_barre, &QScrollBar::valueChanged, this, [this](int v) { deroulerlagrilleRClicence(v); });
        // The bar spans all the rows; with no entries it is hidden.
        if (n > 0)
            grille->addWidget(m_barre, 2, 2, n, 1);
        else
            m_barre->hide();
        remplit_rangees();
    }

    // The switch label under the table.
    const QString texte = m_mode == QStringLiteral("reduit") ? QStringLiteral("\"Clic\"")
                                                             : QStringLiteral("\"Clic\" si je gène");
    QLabel *bascule = etiquette(this, texte, Polices::arial(8, true, true), QStringLiteral("black"),
                                QStringLiteral("grey90"), QStringLiteral("bascule_Remise_licences"));
    bascule->setCursor(Qt::PointingHandCursor);
    bascule->installEventFilter(this);
    corps->addWidget(bascule);

    // The frame is sized to its content, placed at (20, 200) in its parent and raised above its
    // siblings.
    adjustSize();
    move(20, 200);
    show();
    raise();
}

void Remise_licences::remplit_rangees()
{
    for (int r = 0; r < m_rangees.size(); ++r) {
        // Rows past the last entry get a default-constructed entry.
        const imprimer_retraitlicences::Entree e = m_entrees.value(m_premier + r);
        m_rangees[r].first->setText(e.value(0));
        m_rangees[r].second->setText(e.value(1));
    }
}

void Remise_licences::deroulerlagrilleRClicence(int i)
{
    // Clamped so the wheel at either end stays put. Setting the bar emits valueChanged back here
    // with the same value, and the inequality check ends that round trip.
    m_premier = std::clamp(i, 0, std::max(0, int(m_entrees.size()) - NB_RANGEES));
    if (m_barre && m_barre->value() != m_premier)
        m_barre->setValue(m_premier);
    remplit_rangees();
}

void Remise_licences::imprimer_Remise_licences()
{
    try {
        imprimer_retraitlicences::imprime_remise_licences(&Document::sur_imprimante, m_entrees, m_titre, m_logo, 0);
    } catch (const CarreauError &e) {
        // The error is shown over the root while it is set, else over the parent widget.
        affiche_erreur(m_root ? m_root.data() : parentWidget(), e.message());
    }
}

void Remise_licences::fermer_Remise_licences() { close(); }

void Remise_licences::bascule()
{
    // Switching mode rebuilds the whole frame and starts the list again from its top.
    creation_tableau_licence(m_mode == QStringLiteral("reduit") ? QStringLiteral("normal") : QStringLiteral("reduit"));
}

bool Remise_licences::eventFilter(QObject *objet, QEvent *event)
{
    // In "normal" mode every wheel event reaching the filter is consumed, whatever object it hits.
    // In "reduit" mode wheel events pass on.
    if (event->type() == QEvent::Wheel && m_mode != QStringLiteral("reduit")) {
        // One notch moves one entry: away from the user goes up.
        const int pas = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (pas != 0)
            deroulerlagrilleRClicence(m_premier + (pas > 0 ? -1 : 1));
        return true;
    }
    // Only presses on the filtered labels go further; every other event, and any press on the
    // root, goes to the default handling.
    if (event->type() != QEvent::MouseButtonPress || objet == m_root)
        return QFrame::eventFilter(objet, event);
    if (objet->objectName() == QStringLiteral("fermer_Remise_licences")) {
        // Later: the click is still being delivered to the cross.
        QMetaObject::invokeMethod(this, [this] { fermer_Remise_licences(); }, Qt::QueuedConnection);
        return true;
    }
    // The switch rebuilds the frame and deletes the label being pressed, so it too runs only after
    // the press is delivered.
    QMetaObject::invokeMethod(this, [this] { bascule(); }, Qt::QueuedConnection);
    return true;
}
