#pragma once

#include <QFrame>
#include <QList>

class Parties_a_points;
class QLabel;
class QLineEdit;

// The "ATTRIBUTION DES POINTS" dialog of a Marathon, over the games-to-points
// window: the seven values of the points table, and "OK" that saves them.
// Fields that are not whole numbers keep the dialog open with a message and
// nothing is written.
class DialogueAttributionPoints : public QFrame
{
    Q_OBJECT

public:
    // visualise_scores_et_point_attribue12345: the dialog already open goes, a
    // score being keyed is cancelled, and a new dialog opens over `fenetre`
    // when no game of the round shown has a result but the bye's. Returns it,
    // or nullptr when it may not open.
    static DialogueAttributionPoints *ouvre(Parties_a_points *fenetre);
    // Closes the dialog open over `fenetre`, if any, without saving.
    static void ferme(Parties_a_points *fenetre);
    static DialogueAttributionPoints *ouvert(Parties_a_points *fenetre);

    // OK: the fields checked, then the table saved and carried into the game
    // lines and the dialog closed; on error the dialog stays with its message.
    void fermer_frame_visualise_scores_et_point_attribue12345();

    const QList<QLineEdit *> &list_Entry_points_et_scores() const { return m_entrees; }
    QLabel *message() const { return m_message; }

private:
    DialogueAttributionPoints(Parties_a_points *fenetre, const QList<int> &table);
    void montre_erreur(const QString &texte);

    Parties_a_points *m_fenetre;
    QList<QLineEdit *> m_entrees;
    QLabel *m_message = nullptr;
};
