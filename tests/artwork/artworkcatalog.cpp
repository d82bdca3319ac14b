/*
 * Lists every picture of the main window's artwork with its expected size in pixels.
 * ArtworkButtons gives each bitmap button's base name once, ArtworkSkin the ten skin strips under
 * their resource numbers, and ArtworkAll joins the icon, the skin and every button name followed
 * by each state letter from kButtonStates. All states of a button share its size, so ArtworkAll
 * holds 1 + 10 + 16 x 4 = 75 pictures.
 */
#include "tests/artwork/artworkcatalog.h"

const char *const kButtonStates[4] = {"U", "D", "F", "X"};

QList<ArtworkPicture> ArtworkButtons()
{
    // Buttons of one role share a size: the four title-bar buttons 24 x 37, the six step buttons
    // 159 x 75, Play and Pause 106 x 49, Options and Help 32 x 32.
    const QSize title(24, 37), step(159, 75), transport(106, 49), corner(32, 32);
    return {
        {QStringLiteral("BITMAP_MINIMIZE"), title},        {QStringLiteral("BITMAP_MAXIMIZE"), title},
        {QStringLiteral("BITMAP_RESTORE"), title},         {QStringLiteral("BITMAP_EXIT"), title},
        {QStringLiteral("BITMAP_STEP1CHECKED"), step},     {QStringLiteral("BITMAP_STEP1UNCHECKED"), step},
        {QStringLiteral("BITMAP_STEP2CHECKED"), step},     {QStringLiteral("BITMAP_STEP2UNCHECKED"), step},
        {QStringLiteral("BITMAP_STEP3CHECKED"), step},     {QStringLiteral("BITMAP_STEP3UNCHECKED"), step},
        {QStringLiteral("BITMAP_PLAY"), transport},        {QStringLiteral("BITMAP_PAUSE"), transport},
        {QStringLiteral("BITMAP_SAVEAS"), QSize(101, 42)}, {QStringLiteral("BITMAP_CREATEVIDOREEL"), QSize(201, 64)},
        {QStringLiteral("BITMAP_OPTIONS"), corner},        {QStringLiteral("BITMAP_HELP"), corner},
    };
}

QList<ArtworkPicture> ArtworkSkin()
{
    return {
        {QStringLiteral("1500"), QSize(1600, 63)}, // title strip
        {QStringLiteral("1501"), QSize(176, 37)},  // Preview tab
        {QStringLiteral("1502"), QSize(23, 11)},   // frame: top-left
        {QStringLiteral("1503"), QSize(23, 11)},   // top-right
        {QStringLiteral("1504"), QSize(23, 42)},   // bottom-right
        {QStringLiteral("1505"), QSize(23, 42)},   // bottom-left
        {QStringLiteral("1506"), QSize(1600, 11)}, // top
        {QStringLiteral("1507"), QSize(23, 1200)}, // right
        {QStringLiteral("1508"), QSize(1600, 42)}, // bottom
        {QStringLiteral("1509"), QSize(23, 1200)}, // left
    };
}

QList<ArtworkPicture> ArtworkAll()
{
    QList<ArtworkPicture> all = {{QStringLiteral("102"), QSize(32, 32)}};
    all += ArtworkSkin();
    for (const ArtworkPicture &button : ArtworkButtons()) {
        // Button by button, each in the order U, D, F, X: BITMAP_PLAYU, BITMAP_PLAYD and so on.
        for (const char *state : kButtonStates)
            all.append({button.name + QLatin1String(state), button.size});
    }
    return all;
}
