#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

class QTextEdit;
class QWidget;

// A page of help text placed over a window: a framed text box at a given
// point, in which chosen words are coloured and set in bold, hidden by a
// click on it. The page is built on its first showing and kept.
class PageAide
{
public:
    // `dico_tag_couleur`: the words to colour, each with the name of its
    // style (pagesaide_styles), applied in this order. `coul_root`,
    // `glissiere` and `titre_aide` are kept and change nothing.
    PageAide(QWidget *root, const QString &coul_root = QStringLiteral("ivory"),
             const QList<QPair<QString, QString>> &dico_tag_couleur = {}, int x_root = 0, int y_root = 0,
             const QString &contenu_texte = QString(), int largeur = 107, int hauteur = 42,
             const QString &glissiere = QStringLiteral("non"), const QString &titre_aide = QString());
    ~PageAide();

    PageAide(const PageAide &) = delete;
    PageAide &operator=(const PageAide &) = delete;

    // Hides the page if shown, builds it if never built, places it at
    // (x_root, y_root) in root, turns it white, shows it and returns it.
    QTextEdit *allume_txt_aide();
    // Hides the page; it stays built. Nothing happens when it is not shown.
    void eteint_txt_aide();
    // Builds the text box in root (hidden).
    QTextEdit *construction_txt_aide();
    // Inserts the text, sets the page's font and colours, colours the words.
    void initialisation_tag_txt_aide(QTextEdit *txt_aide);
    // Gives `nom_style` to every occurrence of `mot`.
    void colore_txt_aide(QTextEdit *txt_aide, const QString &mot, const QString &nom_style);

    QTextEdit *txt_aide() const { return m_txt_aide; }

private:
    QPointer<QWidget> m_root;
    QString m_coul_root;
    QList<QPair<QString, QString>> m_dico_tag_couleur;
    int m_x_root;
    int m_y_root;
    QString m_contenu_texte;
    int m_largeur;
    int m_hauteur;
    QString m_glissiere;
    QString m_titre_aide;
    QPointer<QTextEdit> m_txt_aide;
    class FiltreClic *m_filtre = nullptr;
};
