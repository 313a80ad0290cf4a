#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

// A hyperlink label: a label that opens its link through the shell when it
// is clicked with the left button (pressed on it and released over it) or
// when Enter or Space is pressed while it has the focus (Tab reaches it), and
// that takes ActiveColor while the mouse pointer is over it.
class TRUrllabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(bool DetectMouse READ DetectMouse WRITE setDetectMouse)
    Q_PROPERTY(TUrlType UrlType READ UrlType WRITE setUrlType)
    Q_PROPERTY(QString URL READ URL WRITE setURL)
    Q_PROPERTY(QString CustomUrlType READ CustomUrlType WRITE setCustomUrlType)
    Q_PROPERTY(QColor ActiveColor READ ActiveColor WRITE setActiveColor)
    Q_PROPERTY(QString MailSubject READ MailSubject WRITE setMailSubject)

public:
    enum TUrlType
    {
        Http,
        Mail,
        Ftp,
        Custom
    };
    Q_ENUM(TUrlType)

    // The link's blue, the purple under the pointer and the red of a pressed link.
    static QColor clBlue() { return QColor(0, 0, 255); }
    static QColor clPurple() { return QColor(128, 0, 128); }
    static QColor clRed() { return QColor(255, 0, 0); }

    explicit TRUrllabel(QWidget *parent = nullptr);

    bool DetectMouse() const { return FDetectMouse; }
    void setDetectMouse(bool v) { FDetectMouse = v; }
    TUrlType UrlType() const { return FUrlType; }
    void setUrlType(TUrlType v) { FUrlType = v; }
    QString URL() const { return FURL; }
    void setURL(const QString &v) { FURL = v; }
    QString CustomUrlType() const { return FCustomUrlType; }
    void setCustomUrlType(const QString &v) { FCustomUrlType = v; }
    QColor ActiveColor() const { return FActiveColor; }
    void setActiveColor(const QColor &v) { FActiveColor = v; }
    QString MailSubject() const { return FMailSubject; }
    void setMailSubject(const QString &v) { FMailSubject = v; }

    // The font colour now shown.
    QColor Kolor() const;
    // The link's target: plain concatenation, nothing escaped.
    QString Cel() const;

signals:
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void enterEvent(QEnterEvent *zdarzenie) override;
    void leaveEvent(QEvent *zdarzenie) override;
    void mousePressEvent(QMouseEvent *zdarzenie) override;
    void mouseReleaseEvent(QMouseEvent *zdarzenie) override;
    void mouseDoubleClickEvent(QMouseEvent *zdarzenie) override;
    void keyPressEvent(QKeyEvent *zdarzenie) override;
    void paintEvent(QPaintEvent *zdarzenie) override;

private:
    bool FDetectMouse = true;
    TUrlType FUrlType = Http;
    QString FURL;
    QString FCustomUrlType;
    QColor FActiveColor = clRed();
    QString FMailSubject;
    bool FWcisniety = false;

    void UstawKolor(const QColor &kolor);
    void Otworz();
};
