/*
 * A panel over the menu where the organizer types the club's display name and, optionally, its
 * committee and club numbers, checked against the clubs list before being saved. Return moves
 * through the steps: on the name it only moves the focus, on the committee it checks the number,
 * and on the club entry (or OK) it saves the name, checks the club, saves the identity and closes
 * the panel. Messages appear inside the frame and hold the panel for a set time. Closing hides the
 * panel and schedules its deletion.
 */
#include "shell/panneau_identite_club.h"

#include "common/Ecran.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Pause.h"
#include "common/Polices.h"
#include "shell/identite_club.h"

#include <QEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace identite_club;

namespace {

using Polices::arial;

// A centred caption in `couleur` on an ivory background.
QLabel *ligne_texte(QWidget *parent, const QString &texte, const QFont &police, const QString &couleur)
{
    auto *label = new QLabel(texte, parent);
    label->setFont(police);
    label->setStyleSheet(style_couleurs(couleur, QStringLiteral("ivory")));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// An entry `caracteres` wide, "grey15" on "ivory", text centred, inset border 2.
void style_entree(QLineEdit *entree, const QFont &police, int caracteres)
{
    entree->setFont(police);
    entree->setAlignment(Qt::AlignCenter);
    // The 12 pixels beyond the characters' width keep the text clear of the border.
    entree->setFixedWidth(largeur_caracteres(police, caracteres) + 12);
    entree->setStyleSheet(QStringLiteral("QLineEdit { %1 border: 2px inset %2; }")
                              .arg(style_couleurs(QStringLiteral("grey15"), QStringLiteral("ivory")),
                                   hex_x11(QStringLiteral("grey60"))));
}

} // namespace

PanneauIdentiteClub::PanneauIdentiteClub(QWidget *parent, const QString &nom_logo, int L,
                                         const ComitesEtClubs &listes)
    : QFrame(parent)
    , m_nom_logo(nom_logo)
    , m_dim_lettre(L)
    , m_listes(listes)
{
    setObjectName(QStringLiteral("identite_club"));
    // Built hidden; nothing here shows it.
    hide();
    // The outer area, of the menu's background: 12 rows of 30 empty cells,
    // each 3 characters wide in Arial L bold.
    const QFont cellule = arial(L);
    // A first size only; it grows below if the framed panel plus its margin needs more.
    setFixedSize(largeur_caracteres(cellule, 3) * 30, QFontMetrics(cellule).height() * 12);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("PanneauIdentiteClub { %1 }").arg(style_couleurs(QString(), QStringLiteral("grey75"))));

    m_cadre = new QFrame(this);
    m_cadre->setObjectName(QStringLiteral("cadre_identite"));
    m_cadre->setStyleSheet(QStringLiteral("#cadre_identite { background-color: %1; border: 2px solid %2; }")
                               .arg(hex_x11(QStringLiteral("ivory")), hex_x11(QStringLiteral("grey40"))));
    // Rows: 0 help button, 1 caption, 2 name, 3 gap, 4 to 6 the explanation lines, 7 gap, 8 to 10
    // the two number columns, 11 gap, 12 OK; message_bloquant relies on rows 4 to 6 holding the
    // explanations.
    auto *grille = new QGridLayout(m_cadre);
    grille->setContentsMargins(14, 8, 14, 12);
    grille->setHorizontalSpacing(40);
    grille->setVerticalSpacing(2);

    auto *aide_bouton = new QPushButton(QStringLiteral("  Aide  "), m_cadre);
    aide_bouton->setObjectName(QStringLiteral("identite_Aide"));
    aide_bouton->setFont(arial(L - 4));
    aide_bouton->setCursor(Qt::PointingHandCursor);
    aide_bouton->setStyleSheet(QStringLiteral("QPushButton { %1 border: 1px outset %3; padding: 1px 2px; }"
                                              "QPushButton:hover { %2 }")
                                   .arg(style_couleurs(QStringLiteral("grey10"), QStringLiteral("grey75")),
                                        style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey25")),
                                        hex_x11(QStringLiteral("grey75"))));
    connect(aide_bouton, &QPushButton::clicked, this, &PanneauIdentiteClub::aide);
    grille->addWidget(aide_bouton, 0, 1, Qt::AlignRight);

    // The display name, above the optional federation numbers.
    grille->addWidget(ligne_texte(m_cadre, QStringLiteral("Nom de votre club"), arial(L - 2), QStringLiteral("grey10")),
                      1, 0, 1, 2);
    m_nom = new QLineEdit(m_cadre);
    m_nom->setObjectName(QStringLiteral("entree_nom"));
    m_nom->setText(nom_logo.trimmed());
    style_entree(m_nom, arial(L + 2), 32);
    grille->addWidget(m_nom, 2, 0, 1, 2, Qt::AlignHCenter);
    // Return on the name only moves the focus; the name is saved by verification_club.
    connect(m_nom, &QLineEdit::returnPressed, this, &PanneauIdentiteClub::verification_nom);
    // The filter gives Escape its closing role in this entry as in the two number entries.
    m_nom->installEventFilter(this);
    grille->setRowMinimumHeight(3, QFontMetrics(arial(L - 4)).height());

    const QStringList lignes = {QStringLiteral("Éventuellement"),
                                QStringLiteral("vous pouvez associer à votre club son N° de Comité et son N° de Club"),
                                QStringLiteral("(pour joueur FFPJP exclusivement)")};
    for (int i = 0; i < lignes.size(); ++i) {
        m_explications.append(ligne_texte(m_cadre, lignes.at(i), arial(L - 4), QStringLiteral("grey10")));
        grille->addWidget(m_explications.last(), 4 + i, 0, 1, 2);
    }
    grille->setRowMinimumHeight(7, QFontMetrics(arial(L)).height());

    // Builds one number column (caption in row 8, entry in row 9, "Puis Return" hint in row 10)
    // and returns the caption with the entry, since the captions later position the messages.
    const auto colonne = [&](int col, const QString &legende, const QString &nom) {
        auto *label = ligne_texte(m_cadre, legende, arial(L - 2), QStringLiteral("grey10"));
        grille->addWidget(label, 8, col);
        auto *entree = new QLineEdit(m_cadre);
        entree->setObjectName(nom);
        style_entree(entree, arial(L + 2), 5);
        grille->addWidget(entree, 9, col, Qt::AlignHCenter);
        grille->addWidget(ligne_texte(m_cadre, QStringLiteral("Puis Return"),
                                      Polices::police(QStringLiteral("Vrinda"), 8, false, true), QStringLiteral("black")),
                          10, col);
        return std::make_pair(label, entree);
    };
    std::tie(m_legende_comite, m_comite) = colonne(0, QStringLiteral("N° Comité"), QStringLiteral("entree_comite"));
    std::tie(m_legende_club, m_club) = colonne(1, QStringLiteral("N° Club"), QStringLiteral("entree_club"));
    connect(m_comite, &QLineEdit::returnPressed, this, &PanneauIdentiteClub::verification_comite);
    connect(m_club, &QLineEdit::returnPressed, this, &PanneauIdentiteClub::verification_club);
    m_comite->installEventFilter(this);
    m_club->installEventFilter(this);

    m_OK = new QPushButton(QStringLiteral("OK"), m_cadre);
    m_OK->setObjectName(QStringLiteral("identite_OK"));
    m_OK->setFont(arial(L));
    m_OK->setFixedWidth(largeur_caracteres(arial(L), 6) + 8);
    m_OK->setCursor(Qt::PointingHandCursor);
    m_OK->setStyleSheet(QStringLiteral("QPushButton { %1 border: 1px solid %1; padding: 3px; }"
                                       "QPushButton:hover { %2 }")
                            .arg(style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey30")),
                                 style_couleurs(QStringLiteral("grey20"), QStringLiteral("grey80"))));
    // OK runs the same final step as Return on the club entry.
    connect(m_OK, &QPushButton::clicked, this, &PanneauIdentiteClub::verification_club);
    grille->setRowMinimumHeight(11, 10);
    grille->addWidget(m_OK, 12, 0, 1, 2, Qt::AlignHCenter);

    // The frame takes its layout's size first, so the outer area can keep 20 pixels around it on
    // each side and centre it.
    m_cadre->adjustSize();
    // The outer area keeps a margin around the panel.
    setFixedSize(std::max(width(), m_cadre->width() + 40), std::max(height(), m_cadre->height() + 40));
    m_cadre->move((width() - m_cadre->width()) / 2, (height() - m_cadre->height()) / 2);
}

// Drops the outer area: the panel becomes exactly the frame.
void PanneauIdentiteClub::sans_zone_exterieure()
{
    setFixedSize(m_cadre->size());
    m_cadre->move(0, 0);
}

void PanneauIdentiteClub::remplit(const QString &comite, const QString &club)
{
    m_comite->setText(comite);
    m_club->setText(club);
}

// A failure to read the stored numbers is passed on through erreur(), and the entries are left as
// they were.
void PanneauIdentiteClub::remplit_identite_enregistree()
{
    try {
        const auto [comite, club] = identite_club::numeros_enregistres(m_nom_logo);
        remplit(comite, club);
    } catch (const CarreauError &e) {
        Q_EMIT erreur(e.message());
    }
}

void PanneauIdentiteClub::donne_le_focus()
{
    // Focus goes to the first thing still to do: the name if empty, else the committee number.
    if (m_nom->text().trimmed().isEmpty())
        m_nom->setFocus();
    else
        m_comite->setFocus();
}

void PanneauIdentiteClub::verification_nom()
{
    if (!m_nom->text().trimmed().isEmpty())
        m_comite->setFocus();
}

// An empty name is refused with a message over the committee column. A name equal to the stored
// one writes nothing. After a write, m_nom_logo is taken from lecture_nom_logo() rather than from
// the entry, and that value is what nom_enregistre() carries.
bool PanneauIdentiteClub::enregistre_nom()
{
    const QString nom = m_nom->text().trimmed();
    if (nom.isEmpty()) {
        message_bloquant(QStringLiteral("Le nom de votre club doit être saisi"), false, 2000);
        m_nom->setFocus();
        return false;
    }
    if (nom == m_nom_logo.trimmed())
        return true;
    try {
        enregistre_nom_logo(nom);
    } catch (const CarreauError &e) {
        Q_EMIT erreur(e.message());
        return false;
    }
    m_nom_logo = identite_club::lecture_nom_logo();
    Q_EMIT nom_enregistre(m_nom_logo);
    return true;
}

// Reads the clubs list again only while it is empty; a list already held is kept as it is.
void PanneauIdentiteClub::relit_liste_si_absente()
{
    // Base.club may have been copied in since the panel opened.
    if (m_listes.comites_clubs.isEmpty())
        m_listes = identite_club::liste_clubs_identite();
}

void PanneauIdentiteClub::verification_comite()
{
    relit_liste_si_absente();
    // With no list, a typed committee is kept and the needed file is named; an empty committee
    // still goes through the check below.
    if (m_listes.comites_clubs.isEmpty() && !m_comite->text().trimmed().isEmpty()) {
        // Nothing to check the number against: the organizer is told which
        // file is needed, and what he typed stays.
        message_bloquant(message_liste_clubs_absente(), false, 4000);
        return;
    }
    const VerificationComite v = identite_club::verification_comite(m_comite->text(), m_listes);
    // The entry shows whatever text the check returns, before the focus or message step.
    m_comite->setText(v.entree);
    if (v.suite == VerificationComite::FocusClub) {
        m_club->setFocus();
    } else if (v.suite == VerificationComite::Message) {
        message_bloquant(v.message, false, 2500);
        // After a refusal the committee entry is emptied for a new try.
        m_comite->clear();
    }
}

void PanneauIdentiteClub::verification_club()
{
    // All three entries empty: the panel closes without saving anything.
    if (m_nom->text().trimmed().isEmpty() && m_comite->text().trimmed().isEmpty() && m_club->text().trimmed().isEmpty()) {
        ferme();
        return;
    }
    // A refused or unsaved name keeps the panel open.
    if (!enregistre_nom())
        return;
    relit_liste_si_absente();
    // The committee is passed untrimmed, the club number trimmed, and the same committee text is
    // what gets saved.
    const QString comite = m_comite->text();
    const VerificationClub v = identite_club::verification_club(comite, m_club->text().trimmed(), m_listes);
    m_club->setText(v.entree);
    // Every case except Refuse goes on to ferme() below, a failed save and VideTout included.
    switch (v.suite) {
    case VerificationClub::Refuse:
        // Said, and the panel stays open for the number to be typed again.
        message_bloquant(v.message, true, 2500);
        m_club->setFocus();
        m_club->selectAll();
        return;
    case VerificationClub::Enregistre:
        try {
            enregistre_identite(m_nom_logo, comite, v.entree);
            Q_EMIT identite_enregistree();
        } catch (const CarreauError &e) {
            Q_EMIT erreur(e.message());
        }
        break;
    case VerificationClub::Message:
        message_bloquant(v.message, true, 2000);
        m_club->clear();
        break;
    case VerificationClub::VideTout:
        m_comite->clear();
        m_club->clear();
        m_comite->setFocus();
        break;
    case VerificationClub::ListeAbsente:
        message_bloquant(message_liste_clubs_absente(), false, 4000);
        break;
    }
    ferme();
}

// Shows a red transient message and holds the panel for `ms` milliseconds, `cote_club` choosing
// which caption it sits near. It is placed either in the gap above the captions' row or, when it
// does not fit, in place of the explanation lines, with the frame resized and restored afterwards.
void PanneauIdentiteClub::message_bloquant(const QString &message, bool cote_club, int ms)
{
    const QLabel *legende = cote_club ? m_legende_club : m_legende_comite;
    const QRect rangee(legende->mapTo(this, QPoint(0, 0)), legende->size());
    QPointer<QLabel> label = message_transitoire(this, message, QStringLiteral("red"), QStringLiteral("ivory"),
                                                 arial(m_dim_lettre - 4), rangee.topLeft(), ms);
    // Within the frame: just above the captions' row, in the gap under the
    // lines below the name, at the left (or over the club column when it fits
    // there), so that the captions and the entries stay in sight; a message
    // longer than the frame is wide, or higher than the gap, takes the place
    // of the lines under the name, on as many lines as it needs, until it goes.
    const int debut = m_cadre->x() + 14;
    // The 14 pixels match the grid's left and right margins, so the message stays within the
    // frame's content.
    const int fin = m_cadre->geometry().right() - 14;
    int gauche = cote_club ? rangee.left() : debut;
    // Too wide from the club column: it is shifted left so it ends at the frame's right edge, but
    // never starts before its left edge.
    if (label->width() > fin - gauche)
        gauche = std::max(debut, fin - label->width());
    const QLabel *derniere = m_explications.last();
    const int sous_les_lignes = derniere->mapTo(this, QPoint(0, derniere->height())).y();
    // The gap runs from the bottom of the last explanation line to the top of the captions' row.
    if (label->width() <= fin - gauche && label->height() <= rangee.top() - sous_les_lignes) {
        label->move(gauche, rangee.top() - label->height());
        Pause::bloque(ms);
        // QPointer: if the label is already gone after the pause, data() is null and delete does
        // nothing.
        delete label.data();
        return;
    }
    // The fallback: a wrapped message spanning both columns over the explanation rows 4 to 6,
    // which are hidden meanwhile.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    for (QLabel *l : std::as_const(m_explications))
        l->hide();
    QLayout *grille = m_cadre->layout();
    const QSize avant = m_cadre->size();
    const int large = avant.width() - grille->contentsMargins().left() - grille->contentsMargins().right();
    // heightForWidth gives the height of as many lines as the message needs at the content width.
    label->setFixedSize(large, label->heightForWidth(large));
    static_cast<QGridLayout *>(grille)->addWidget(label, 4, 0, int(m_explications.size()), 2);
    label->show(); // taken into the frame
    grille->activate();
    // The frame may grow to fit the message, never shrink; its old size is kept for restoring.
    m_cadre->resize(avant.width(), std::max(avant.height(), grille->totalHeightForWidth(avant.width())));
    // The panel may have been destroyed during the pause; the guard then stops anything from
    // touching it.
    const QPointer<PanneauIdentiteClub> garde(this);
    Pause::bloque(ms);
    delete label.data();
    if (!garde)
        return;
    for (QLabel *l : std::as_const(m_explications))
        l->show();
    // Shows the explanations again and gives the frame back its size from before the message.
    m_cadre->resize(avant);
}

void PanneauIdentiteClub::ferme()
{
    hide();
    // Deletion is deferred, so a caller such as eventFilter can still return after closing.
    deleteLater();
}

bool PanneauIdentiteClub::eventFilter(QObject *objet, QEvent *event)
{
    // A click on the club entry while the committee is empty sends the focus back to the
    // committee; the click is still passed on.
    if (objet == m_club && event->type() == QEvent::MouseButtonRelease && m_comite->text().trimmed().isEmpty())
        m_comite->setFocus();
    // Escape in any of the three watched entries closes the panel and is consumed.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        ferme();
        return true;
    }
    return QFrame::eventFilter(objet, event);
}
