// A lasting change of the rules brought by an innovation. Innovations own their improvements.
#pragma once

namespace Veyrun {

class Improvement {
public:
    virtual ~Improvement() = default;
    // Changes the catalogue, the camps or the group once.
    virtual void apply() = 0;

protected:
    Improvement() = default;
};

}  // namespace Veyrun
