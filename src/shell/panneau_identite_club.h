#pragma once

#include "banks/lecture_base_club.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The club identity panel of the main menu: the organizer types the club's
// display name (nom_logo.txt) and its committee and club numbers, checked
// against the club list (identite_club::liste_clubs_identite); a pair found
// there is stored with the display name as the club's identity. The panel
// closes itself after the club check; Escape in an entry closes it without
// writing anything.
class PanneauIdentiteClub : public QFrame
{
    Q_OBJECT

public:
    // `nom_logo`: the display name shown in the banner, which fills the name
    // entry; `dim_lettre`: the menu's letter size. The panel is built hidden.
    PanneauIdentiteClub(QWidget *parent, const QString &nom_logo, int dim_lettre,
                        const ComitesEtClubs &listes);

    // Drops the outer area of the menu's background around the ivory panel,
    // for a window whose content would be hidden by it (the bank's grid).
    void sans_zone_exterieure();

    void remplit(const QString &comite, const QString &club);
    // Fills the numbers stored for its club (identite_club::numeros_enregistres);
    // a record that cannot be read is reported through erreur().
    void remplit_identite_enregistree();

    // The keyboard focus in the first entry to fill: the name when it is
    // empty, else "N° Comité".
    void donne_le_focus();

    // Return in the name entry.
    void verification_nom();
    // Return in "N° Comité".
    void verification_comite();
    // Return in "N° Club", or OK; then the panel closes. With the three
    // entries empty nothing is written; a number without the club's name is
    // refused and the panel stays.
    void verification_club();

Q_SIGNALS:
    // The "Aide" button: the menu shows its club-name help.
    void aide();
    // A failure the organizer must see (the record could not be written).
    void erreur(const QString &message);
    // The identity record was written.
    void identite_enregistree();
    // The display name was written to nom_logo.txt.
    void nom_enregistre(const QString &nom_logo);

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    // Shows `message` over the captions row (at the left, or over the club
    // column), holds the screen `ms` milliseconds, then removes it.
    void message_bloquant(const QString &message, bool cote_club, int ms);
    // Writes the name typed when it differs from the stored one; false when
    // there is none or it cannot be written (the panel then stays).
    bool enregistre_nom();
    // Reads the club list again while there is none.
    void relit_liste_si_absente();
    void ferme();

    QString m_nom_logo;
    int m_dim_lettre;
    ComitesEtClubs m_listes;
    QFrame *m_cadre = nullptr;
    QLabel *m_legende_comite = nullptr;
    QLabel *m_legende_club = nullptr;
    QList<QLabel *> m_explications; // the lines under the name, which a long message takes the place of
    QLineEdit *m_nom = nullptr;
    QLineEdit *m_comite = nullptr;
    QLineEdit *m_club = nullptr;
    QPushButton *m_OK = nullptr;
};
