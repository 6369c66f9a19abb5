#ifndef GAME_QUESTGIVER_H
#define GAME_QUESTGIVER_H

/// A character who asks for a level's quest objects (the first level's blacksmith): the objects tell him when one
/// is taken. Main thread only.
class QuestGiver
{
public:
    /// A quest object was taken: he has something to say again.
    virtual void questObjectTaken() = 0;

protected:
    QuestGiver() = default;
    QuestGiver(const QuestGiver&) = default;
    QuestGiver& operator=(const QuestGiver&) = default;
    ~QuestGiver() = default;
};

#endif
