/*
 * Keeps the two series groups and the five texts that a drawing subclass reads when it draws;
 * clear empties only the groups and leaves the texts as they were.
 */
#include "xy/Graph.h"

Graph::~Graph() = default;

void Graph::clear()
{
    group0_.clear();
    group1_.clear();
}

void Graph::addSeries(int group, const GraphSeries& series)
{
    // Any group other than 0, such as 2 or -1, lands in group 1.
    if (group == 0) {
        group0_.push_back(series);
    } else {
        group1_.push_back(series);
    }
}

void Graph::setTexts(const std::string& title, const std::string& group0Label,
                     const std::string& group1Label, const std::string& verticalLabel,
                     const std::string& stamp)
{
    title_ = title;
    group0Label_ = group0Label;
    group1Label_ = group1Label;
    verticalLabel_ = verticalLabel;
    stamp_ = stamp;
}
