/*
 * A gtest fixture over a temporary competition that builds an Inscriptions window and drives it
 * through its widgets. SetUp sets the pause scale to zero and TearDown puts the saved scale back.
 * ouvre replaces any window already open. The helpers find children by objectName, type into "WN",
 * click, double-click or trigger actions, and each one ends with laisse_passer so queued events
 * run before the test looks. The window is held in a QPointer, so a window deleted elsewhere reads
 * as null rather than dangling.
 */
#pragma once

#include "common/Confirmation.h"
#include "common/Pause.h"
#include "registrations/_INSCRIPTIONS.h"
#include "registrations/concours_inscriptions.h"
#include "support/LaissePasser.h"
#include "support/RacineTemporaire.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

// The registration window opened on a temporary competition, driven as the
// organizer does: typing, clicks, menu entries.
class FenetreInscriptions : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        // Saved so that TearDown restores the scale the next test expects.
        m_echelle = Pause::echelle();
        Pause::setEchelle(0);
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so this works whether ouvre never ran or the
        // window already went; the canned confirmation answer is also cleared so no later test
        // inherits it.
        delete m_fenetre.data();
        laisse_passer();
        Confirmation::installeReponse(nullptr);
        Pause::setEchelle(m_echelle);
        ConcoursTemporaire::TearDown();
    }

    Inscriptions *ouvre(const QString &mode = QString(), const QString &genre_origine = QString(),
                        const QString &cas_origine = QString(), const tot_datac &datac = {}, int nb_Poules3 = 0)
    {
        delete m_fenetre.data();
        laisse_passer();
        m_fenetre = new Inscriptions(QString(), P, mode, genre_origine, cas_origine, datac, nb_Poules3);
        // Consultation takes its own command; every other mode, empty included, the usual one.
        if (mode == mode_etape::CONSULTATION)
            m_fenetre->commandement_consultation();
        else
            m_fenetre->commandement();
        return m_fenetre;
    }
    template <typename T = QWidget>
    T *w(const QString &nom) const
    {
        // findChild searches the whole tree and returns null when no child matches, which is why
        // the helpers assert.
        return m_fenetre->findChild<T *>(nom);
    }
    void tape(const QString &texte)
    {
        auto *wn = w<QLineEdit>("WN");
        QTest::keyClicks(wn, texte);
        // Return after the text submits the typed name.
        QTest::keyClick(wn, Qt::Key_Return);
        laisse_passer();
    }

    QLabel *cellule(int rangee, int colonne) const
    {
        // cellule(2, 3) looks for the label named "case_2_3".
        return w<QLabel>(QStringLiteral("case_%1_%2").arg(rangee).arg(colonne));
    }
    void clic(QWidget *widget)
    {
        // A failing ASSERT in a void helper only returns from the helper; the test itself goes on.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        laisse_passer();
    }
    void double_clic(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseDClick(widget, Qt::LeftButton, {}, widget->rect().center());
        laisse_passer();
    }
    void declenche(const QString &action)
    {
        auto *a = w<QAction>(action);
        ASSERT_NE(a, nullptr) << qPrintable(action);
        a->trigger();
        laisse_passer();
    }
    bool visible(const QString &nom) const
    {
        auto *widget = w(nom);
        // False as well when no widget has that name.
        return widget && widget->isVisible();
    }

    QPointer<Inscriptions> m_fenetre;
    double m_echelle = 1;
};
