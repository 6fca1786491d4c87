#pragma once

#include <QObject>

class Parties_a_points;
class QLabel;
class QMenu;

// The notes of the points window's menu bar: while the pointer is on some
// buttons a one-line note stands under the bar at the button's left edge
// (notes_menus_points says which; the window's bar hides it as soon as the
// button's drop-down opens), and while the pointer is in the "Déf. Points"
// drop-down with the score keypad on screen a two-line note says that no
// result may be validated.
class NotesBarrePoints : public QObject
{
    Q_OBJECT

public:
    explicit NotesBarrePoints(Parties_a_points *fenetre);

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    void montre_note_menu(QMenu *menu);

    Parties_a_points *m_fenetre;
    QLabel *m_note_menu = nullptr;
    QMenu *m_menu_def_points = nullptr;
};
