#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TPanel;
class TRUrllabel;

// The About box: a fixed modal window with the program's icon,
// name, version, copyright notice and two links. One object lives from the
// start to the end of the program; it is created hidden.
class TInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TInfo(QWidget *parent = nullptr);

    // Shows the box modally and returns when it has closed. The first time
    // it is centred on the given window (outer sizes, halves truncated,
    // below 0 becomes 0); later it shows where it was left.
    void PokazModalnie(const QWidget *glowna);

    void OKClick();

protected:
    void keyPressEvent(QKeyEvent *zdarzenie) override;
    void closeEvent(QCloseEvent *zdarzenie) override;

private:
    // The controls, in the layout's order; tests find them by their
    // object names.
    QLabel *Wersja;
    QLabel *Autor;
    QLabel *Nazwa;
    TPanel *RamkaIkonki;
    QLabel *Ikonka;
    TPanel *Ramka;
    TRUrllabel *mail;
    TRUrllabel *strona;
    QPushButton *OK;

    bool FUmieszczony = false;
};
