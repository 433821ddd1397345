#pragma once

// The screen-wide mouse pointer: the hourglass while a long action runs.
class Pointer {
public:
    virtual ~Pointer() = default;
    virtual void busy() = 0;
    virtual void normal() = 0;
};

class QtPointer : public Pointer {
public:
    void busy() override;
    void normal() override;

private:
    bool busy_ = false;
};
