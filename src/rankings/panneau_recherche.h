#pragma once

#include <QFont>
#include <QFrame>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;

// The search panel of the ranking windows: a legend, an entry that keeps its
// text in capitals without leading blanks, and the list of candidates. The
// window rebuilds the list when the text changes and acts on the choice.
class PanneauRecherche : public QFrame
{
    Q_OBJECT

public:
    struct Style
    {
        QFont police_legende;
        QFont police_entree;
        QFont police_liste;
        int largeur_entree = 22; // characters
        int largeur_liste = 30;
        int lignes_liste = 6;
        QString fond;
        QString couleur_legende = QStringLiteral("black");
        QString texte_liste = QStringLiteral("black");
        QString fond_liste = QStringLiteral("ivory");
        QString couleur_barre; // the list's scroll bar, when coloured
    };

    PanneauRecherche(QWidget *parent, const QString &legende, const Style &style);

    // Empties the entry and the list, shows the panel at `position` and
    // gives the entry the keyboard focus.
    void ouvre(QPoint position);
    // Empties the entry and the list.
    void raz();
    void montre_candidats(const QStringList &textes, Qt::Alignment alignement = Qt::AlignLeft);
    int nb_candidats() const;

    QLabel *legende() const { return m_legende; }
    QLineEdit *entree() const { return m_entree; }
    QListWidget *liste() const { return m_liste; }

Q_SIGNALS:
    // The entry's text after a key (capitals, no leading blanks, no "=").
    void texte_change(const QString &texte);
    // A candidate clicked, or the only one when Return is pressed.
    void choisi(int index);
    // Return pressed, after the choice of a single candidate if any.
    void retour();
    // A click in the entry, or in the list on no candidate.
    void abandon();
    void clic_legende();

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    QLabel *m_legende = nullptr;
    QLineEdit *m_entree = nullptr;
    QListWidget *m_liste = nullptr;
};
