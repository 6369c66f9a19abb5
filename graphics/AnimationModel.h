#ifndef OMBEL_ANIMATIONMODEL_H
#define OMBEL_ANIMATIONMODEL_H

#include "Core/Resource.h"
#include "utils/Scriptable.h"

#include <istream>
#include <map>
#include <set>
#include <string>

namespace ombel
{

class Animation;

/// Maps keys (what a sprite wants to do) to sets of animation names. Read from model files and from
/// "AnimationModel" script blocks; never written back.
class AnimationModel : public tools::Scriptable, public Resource
{
public:
    using Table = std::map<std::string, std::set<std::string>>;

    AnimationModel() = default;
    /// Loads the model file at path.
    explicit AnimationModel(const std::string& path);
    AnimationModel(const AnimationModel& other) = default;
    AnimationModel& operator=(const AnimationModel&) = delete;
    ~AnimationModel() override = default;

    /// A new copy, owned by the caller.
    AnimationModel* clone() const override;
    /// Models are never written: nothing.
    void print(std::ostream& stream) const override;
    /// Reads entry lines up to a line starting with "}" or the end of the stream; the model is then loaded.
    void read(std::istream& stream) override;
    /// "AnimationModel" names the model; any other key takes the blank-separated names of value.
    void setAttribute(const std::string& key, const std::string& value) override;

    bool isLoaded() const { return m_loaded; }
    bool isEmpty() const { return m_count == 0; }
    int getCount() const { return m_count; }
    std::string getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    const Table& getTable() const { return m_table; }

    /// The names of key; empty when the key is missing.
    std::set<std::string> getAnimations(const std::string& key) const;
    /// The names of the first key; empty when the model has no key.
    std::set<std::string> getFirstAnimations() const;
    /// Adds the animation's name under key (the animation is read during the call only); true when it was new.
    bool addAnimation(const std::string& key, const Animation* animation);
    bool addAnimation(const std::string& key, const std::string& name);
    bool removeAnimation(const std::string& key, const std::string& name);

    /// Reads every model block of the file into this model; false when it cannot be opened.
    [[nodiscard]] bool loadFromFile(const std::string& path);

private:
    Table m_table;
    std::string m_name;
    int m_count = 0;
    bool m_loaded = false;
};

} // namespace ombel

#endif
