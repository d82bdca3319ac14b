#pragma once

class QWidget;

// A group of child windows that move together when their parent is resized:
// each by its own share of the distance, from where it stood when added.
// A fixed block: adding and applying allocate nothing.
struct AnchorList
{
    static constexpr int kCapacity = 80;

    // Children beyond kCapacity are not kept.
    void Add(QWidget *child, float xFactor, float yFactor);
    void Apply(int dx, int dy);

    int count = 0;
    QWidget *windows[kCapacity] = {};
    int x[kCapacity] = {};
    int y[kCapacity] = {};
    float xFactor[kCapacity] = {};
    float yFactor[kCapacity] = {};
};
