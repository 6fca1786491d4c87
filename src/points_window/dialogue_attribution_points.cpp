/*
 * Edits a Marathon's points table in a panel over the games-to-points window. ouvre closes any
 * earlier panel, cancels a score being keyed, checks that the shown round allows it, reads the
 * stored table and builds the panel under the games tabs. Return in any field and the OK button
 * both lead to fermer_frame_visualise_scores_et_point_attribue12345, which reads the seven fields,
 * checks the round again, saves, then deletes the panel and redraws the grid. On any error
 * montre_erreur keeps the panel open with a red message.
 */
#include "points_window/dialogue_attribution_points.h"

#include "common/Erreur.h"
#include "common/Polices.h"
#include "games/onglets_parties.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "points_window/attribution_points.h"
#include "points_window/fichiers_points.h"
#include "points_window/panneaux_points.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Background shared by the frame, the title and the labels, so they read as one panel.
const QString FOND_ATTRIBUTION = QStringLiteral("grey95");

const QStringList &noms_entrees()
{
    // Object names of the fields; index i names the field of value i of attribution_points.
    static const QStringList n{
        QStringLiteral("Entry_pt_AVEC_score_max"), QStringLiteral("Entry_pt_SANS_score_max"),
        QStringLiteral("Entry_pt_egalite"),        QStringLiteral("Entry_pt_IMPAIR"),
        QStringLiteral("Entry_pt_FORFAIT"),        QStringLiteral("Entry_renvoi_pour_IMPAIR"),
        QStringLiteral("Entry_renvoi_pour_FORFAIT")};
    return n;
}

} // namespace

DialogueAttributionPoints *DialogueAttributionPoints::ouvert(Parties_a_points *fenetre)
{
    return panneaux_points::ouvert<DialogueAttributionPoints>(fenetre);
}

void DialogueAttributionPoints::ferme(Parties_a_points *fenetre)
{
    // Direct children only. Each panel is hidden at once and deleted when control returns to the
    // event loop, so it can be closed from within one of its own slots.
    for (auto *d : fenetre->findChildren<DialogueAttributionPoints *>(QString(), Qt::FindDirectChildrenOnly)) {
        d->hide();
        d->deleteLater();
    }
}

DialogueAttributionPoints *DialogueAttributionPoints::ouvre(Parties_a_points *fenetre)
{
    ferme(fenetre);
    // Done before the permission check, so a keyed score is cancelled even when the panel then
    // does not open.
    if (fenetre->etatscorescope() == QStringLiteral("visible")) {
        fenetre->annulation_score();
        fenetre->eteint_scorescope();
    }
    if (!attribution_points::dialogue_permis(fenetre->etat(), fenetre->num_tour_courant()))
        return nullptr;
    QList<int> table;
    try {
        // A CarreauError from reading or shaping the stored table is reported by the window, and
        // no panel opens.
        table = attribution_points::table_affichee(fichiers_points::lecture_pt_marathon());
    } catch (const CarreauError &e) {
        fenetre->signale(e.message());
        return nullptr;
    }
    auto *d = new DialogueAttributionPoints(fenetre, table);
    const auto *onglets = fenetre->findChild<OngletsParties *>();
    d->adjustSize();
    // Two pixels from the left and 40 below the top of the games tabs mapped into the window, or
    // 40 from the top when there are no tabs.
    d->move(2, (onglets ? onglets->mapTo(fenetre, QPoint(0, 0)).y() : 0) + 40);
    d->show();
    d->raise();
    // first() needs NB_VALEURS to be at least one.
    d->m_entrees.first()->setFocus();
    return d;
}

DialogueAttributionPoints::DialogueAttributionPoints(Parties_a_points *fenetre, const QList<int> &table)
    : QFrame(fenetre), m_fenetre(fenetre)
{
    setObjectName(QStringLiteral("frame_visualise_scores_et_point_attribue12345"));
    setStyleSheet(QStringLiteral("#frame_visualise_scores_et_point_attribue12345 { %1 border: 1px solid %2; }")
                      .arg(style_couleurs(QString(), FOND_ATTRIBUTION), hex_x11(QStringLiteral("black"))));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(8, 6, 8, 6);
    // The title at the letter size: on the smallest screens the panel stays
    // within the margin left of the grid's names.
    QLabel *titre = etiquette(this, QStringLiteral("ATTRIBUTION DES POINTS"), Polices::arial(fenetre->dim_lettre()), QStringLiteral("black"),
                              FOND_ATTRIBUTION, QStringLiteral("titre_attribution_points"));
    titre->setAlignment(Qt::AlignCenter);
    g->addWidget(titre, 0, 0, 1, 3);
    const QList<int> rangees{1, 2, 3, 5, 6, 8, 9};
    const QFont police_entree = Polices::arial(18);
    for (int i = 0; i < attribution_points::NB_VALEURS; ++i) {
        QLabel *l = etiquette(this, attribution_points::libelles().at(i).join(QLatin1Char('\n')), Polices::arial(10),
                              QStringLiteral("black"), FOND_ATTRIBUTION);
        g->addWidget(l, rangees.at(i), 1);
        // value(i) gives 0 when the table has fewer than i + 1 entries.
        auto *e = new QLineEdit(QString::number(table.value(i)), this);
        e->setObjectName(noms_entrees().at(i));
        e->setFont(police_entree);
        e->setAlignment(Qt::AlignCenter);
        // Room for three characters plus 8 pixels of frame.
        e->setFixedWidth(largeur_caracteres(police_entree, 3) + 8);
        e->setStyleSheet(QStringLiteral("QLineEdit { %1 border: 1px solid black; }")
                             .arg(style_couleurs(QStringLiteral("blue"), QStringLiteral("ivory"))));
        g->addWidget(e, rangees.at(i), 2);
        m_entrees.append(e);
        connect(e, &QLineEdit::returnPressed, this,
                &DialogueAttributionPoints::fermer_frame_visualise_scores_et_point_attribue12345);
    }
    g->setRowMinimumHeight(7, 8);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("bn_OK_attribution_points"));
    ok->setFont(Polices::arial(12));
    ok->setFixedWidth(largeur_caracteres(ok->font(), 4) + 12);
    ok->setStyleSheet(QStringLiteral("QPushButton { %1 }").arg(style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey35"))));
    g->addWidget(ok, 10, 1, 1, 2, Qt::AlignCenter);
    connect(ok, &QPushButton::clicked, this,
            &DialogueAttributionPoints::fermer_frame_visualise_scores_et_point_attribue12345);
    m_message = etiquette(this, QString(), Polices::arial(10), QStringLiteral("red"), FOND_ATTRIBUTION,
                          QStringLiteral("message_attribution_points"));
    m_message->setWordWrap(true);
    // Capped at 36 characters wide, so a long message wraps instead of widening the panel.
    m_message->setMaximumWidth(largeur_caracteres(m_message->font(), 36));
    m_message->hide();
    g->addWidget(m_message, 11, 0, 1, 3);
}

void DialogueAttributionPoints::montre_erreur(const QString &texte)
{
    m_message->setText(texte);
    m_message->show();
    // Grows the panel to fit the message now shown.
    adjustSize();
    raise();
}

void DialogueAttributionPoints::fermer_frame_visualise_scores_et_point_attribue12345()
{
    QStringList textes;
    for (const QLineEdit *e : m_entrees)
        textes.append(e->text());
    const attribution_points::Lecture l = attribution_points::lecture_champs(textes);
    // champ is the index of the first field that fails; it is negative when all seven were read.
    if (l.champ >= 0) {
        montre_erreur(l.erreur);
        m_entrees.at(l.champ)->setFocus();
        m_entrees.at(l.champ)->selectAll();
        return;
    }
    // The round shown may have changed since the dialog opened.
    if (!attribution_points::dialogue_permis(m_fenetre->etat(), m_fenetre->num_tour_courant())) {
        montre_erreur(QStringLiteral("Aucun résultat ne doit être validé dans le tour affiché : rien n'est enregistré."));
        return;
    }
    try {
        // Throws CarreauError when the table cannot be stored; the panel then stays open with the
        // message.
        attribution_points::enregistre(m_fenetre->etat(), m_fenetre->num_tour_courant(), l.table);
    } catch (const CarreauError &e) {
        montre_erreur(e.message());
        return;
    }
    hide();
    deleteLater();
    // Redrawn at the current offset so the game lines show the new points without scrolling.
    m_fenetre->derouler_grille_parties(m_fenetre->offset());
}
