#pragma once

#include "printing/imprimer_retraitlicences.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLabel;
class QScrollBar;

// The licence hand-back panel over a games window: every registered player
// by name with the team's number, sorted by name, 18 rows at a time with a
// scroll bar and the wheel; its print button prints the list on the default
// printer. A click on a row or on the label under it hides or shows the
// rows; the cross removes the panel.
class Remise_licences : public QFrame
{
    Q_OBJECT

public:
    static constexpr int NB_RANGEES = 18;

    // `listpouraffichage`: the competition's registration lines.
    Remise_licences(QWidget *root, QList<QStringList> listpouraffichage, QString coulroot = QStringLiteral("grey65"),
                    QString titreconcours = QString(), QString logo = QString());

    // Builds and shows the panel with its rows.
    void commandement_Remise_licences();
    // Builds the panel again in mode "normal" or "reduit" (no rows).
    void creation_tableau_licence(const QString &mode);
    // Shows the entries from the i-th on (kept within the list).
    void deroulerlagrilleRClicence(int i);
    // The print button: the entries shown in this mode, as the printed list.
    void imprimer_Remise_licences();
    void fermer_Remise_licences();

    const QString &mode() const { return m_mode; }
    const QList<imprimer_retraitlicences::Entree> &entrees() const { return m_entrees; }
    int premier_affiche() const { return m_premier; }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    void bascule();
    void remplit_rangees();

    QPointer<QWidget> m_root;
    QList<QStringList> m_lignes;
    QString m_fond;
    QString m_titre;
    QString m_logo;
    QString m_mode = QStringLiteral("normal");
    QList<imprimer_retraitlicences::Entree> m_entrees;
    QList<std::pair<QLabel *, QLabel *>> m_rangees;
    QScrollBar *m_barre = nullptr;
    int m_premier = 0;
};
