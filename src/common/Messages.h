#pragma once

#include <QFont>
#include <QFrame>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QKeyEvent;
class QLabel;

// The coloured transient message: a label shown over `parent` with its top
// left at `position`, removed after `millisecondes` (scaled by Pause's scale;
// a scale of 0 removes it at the next turn of the event loop). The label is
// returned so that the caller may place it otherwise; it is owned by `parent`.
// A new one replaces the transient or error message already shown on the window.
QLabel *message_transitoire(QWidget *parent, const QString &texte, const QString &couleur_texte,
                            const QString &couleur_fond, const QFont &police, QPoint position,
                            int millisecondes);

// A key that changes what a field holds: not Return (which judges it again)
// nor a modifier alone. The key that takes a refusal away.
bool touche_efface_refus(const QKeyEvent *event);

// `message`, a refusal shown on its window, stays there until the user acts:
// it goes (hidden at once, then deleted) at the next key pressed that
// touche_efface_refus counts or the next press of a mouse button, anywhere in
// the application; never by time, so that it can be read and done as it says.
void jusqu_a_l_action(QWidget *message);

// One line of a panel: its text, its X11 colour, its font and its indent in
// pixels.
struct LignePanneau
{
    QString texte;
    QString couleur;
    QFont police;
    int retrait = 0;
};

// The pop-up closed by a click: a frame of one-line labels over its owner,
// removed (and deleted) by a click anywhere on it or on any of its lines; a new
// one closes the one already shown.
class PanneauClic : public QFrame
{
    Q_OBJECT

public:
    // `bordure` is a style-sheet border style ("groove", "solid", "ridge").
    // `largeur_en_caracteres` > 0 gives every line at least that width, in
    // characters of its own font (a longer line is never cut).
    PanneauClic(QWidget *parent, const QList<LignePanneau> &lignes, const QString &couleur_fond = QStringLiteral("ivory"),
                const QString &bordure = QStringLiteral("groove"), int epaisseur_bordure = 3,
                int largeur_en_caracteres = 0, Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignVCenter);

    // Places the panel at the centre of the screen (in its owner's coordinates).
    void centre_sur_ecran();
    // Closes and deletes the panel.
    void ferme();
    // From now on a press of a mouse button anywhere in the application
    // closes the panel too (the click still does what it does there).
    void ferme_a_tout_clic();

Q_SIGNALS:
    void fermeture();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    bool m_tout_clic = false;
};

// A help panel: "ivory", grooved border 3, its lines in Cambria bold, each
// at least 69 characters wide, centred on the screen and shown. The caller gives every
// line (the first is usually "Aide" and the last "Clic pour fermer").
PanneauClic *panneau_aide(QWidget *parent, const QList<LignePanneau> &lignes);

// `texte` cut into lines of at most `largeur` pixels in `police`: at blanks,
// else after a path's separators, else between letters. Its own line breaks stay.
QStringList lignes_ajustees(const QString &texte, const QFont &police, int largeur);

// A failure the organizer must see: a red message on "ivory", centred, above
// "Clic pour fermer", closed by a click; a line too wide for the owner's
// window (a long path) goes on over the next lines.
PanneauClic *affiche_erreur(QWidget *parent, const QString &message);

// The messages shown on `fenetre`'s window (a failure, a transient message)
// raised over what was just raised there (a hover note, a preview): they stay
// readable whatever the pointer brings up under them. The messages are kept
// as they are made: nothing of the window is walked, so a hover may call it
// while a box of the window is being deleted.
void messages_au_dessus(QWidget *fenetre);

// Escape in `boite`'s window, while the box is shown, clicks `non`: a box
// asking over a game ("Annuler" / "NO") answers no, as its button does,
// once the key's own handling is over.
void echap_repond(QWidget *boite, QAbstractButton *non);

// The font of affiche_erreur's lines.
QFont police_erreur();

// The same lines as lignes_ajustees, joined by line breaks.
QString texte_sur_largeur(const QString &texte, const QFont &police, int largeur);

// A floating note (label `note`, a child of its window) moved to `ou`: its
// text goes over as many lines as keep it within the window's width, and it
// is moved left when it is wider still.
void place_note(QLabel *note, QPoint ou);
