#pragma once
// Finding the asked object: `objScreen` asks for "obj<k>" and the child taps
// it in the scene; a found object vanishes. Every child whose name holds
// "obj" takes taps (decoys and objScreen itself, on which a tap is wrong).
// With the focus marker each tap is confirmed for 500 ms before objScreen
// moves on. A "PS_" label on a found object's frame becomes the find sound.
// The winning find cuts every sound for the praise word, and the win
// follows 1500 ms later.
#include <string>

#include "kit/find_asked_object_game.h"

namespace Activities_files {

class FindGivenObject_Act : public kit::FindAskedObjectGame {
public:
    FindGivenObject_Act(rt::Stage& stage, const std::string& languageCode);

private:
    bool pendingAdvance_ = false;

    void setUpObjects() override;
    void checkFound(const rt::MovieClipPtr& obj);
    void ftnNxtTar();
};

}  // namespace Activities_files
