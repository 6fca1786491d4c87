#pragma once

#include <QObject>

class Parties_a_points;
class QLabel;
class QMenu;

// The notes of the points window's menu bar: while the pointer is on some
// buttons a one-line note stands under the bar at the button's left edge
// (notes_menus_points says which), and while it is in the "Déf. Points"
// drop-down with the score keypad on screen a two-line note says that no
// result may be validated.
class NotesBarrePoints : public QObject
{
    Q_OBJECT

public:
    explicit NotesBarrePoints(Parties_a_points *fenetre);

    QLabel *note() const { return m_note; }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    void montre(QWidget *bouton);
    void montre_note_menu(QMenu *menu);

    Parties_a_points *m_fenetre;
    QLabel *m_note = nullptr;
    QLabel *m_note_menu = nullptr;
    QMenu *m_menu_def_points = nullptr;
};
