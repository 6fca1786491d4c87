#pragma once

#include "banks/edition_incompatibles.h"

#include <QWidget>

class QListWidget;

// The dialog of the incompatible pairs: the names of the local bank on the
// left, the pairs in the lists "Nom1" and "Nom2" on the right. Two names
// picked one after the other make a pair, written at once; rows chosen in a
// pair list and a right click remove their pairs. An undecorated window of
// its own over the bank window.
class Incompatibles : public QWidget
{
    Q_OBJECT

public:
    Incompatibles(QWidget *support, const banque_adherents &list_inscrits, const QString &nom_logo, int dim_lettre,
                  int LG, int HT);

    // Builds and shows the dialog, then reads the pairs. A file that cannot be
    // read is said on it and read again at the next click; until then no pair
    // is added or removed.
    void allume_incompatibles();
    void fermer_incompatibles();

    // A name picked in the names list (row of that list).
    void select_nom_incompatible(int rangee);
    // The rows chosen in "Nom1" (liste 1) or "Nom2" (2), the other list
    // showing the same rows.
    void select_listbox_incompatibles(int liste, const QList<int> &rangees);
    // The right click: the chosen pairs are removed.
    void efface_incompatibles();

    const EditionIncompatibles &edition() const { return m_edition; }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    void construction_tableau_incompatibles_en_eux();
    void remplit_listes_paires();
    bool enregistre();
    bool lit_paires();
    // Whether the pairs are read, reading them again after a failed read.
    bool paires_lues();
    void montre_erreur(const QString &message);

    QWidget *m_support;
    banque_adherents m_list_inscrits;
    QString m_nom_logo;
    int m_dim_lettre;
    int m_LG;
    int m_HT;
    EditionIncompatibles m_edition{{}};
    bool m_paires_lues = false;
    QList<int> m_indices_listbox_incompatibles1;
    QList<int> m_indices_listbox_incompatibles2;
    QListWidget *m_listbox_tous_les_noms = nullptr;
    QListWidget *m_listbox_incompatibles1 = nullptr;
    QListWidget *m_listbox_incompatibles2 = nullptr;
};
