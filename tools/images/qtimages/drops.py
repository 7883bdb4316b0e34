"""placeholder"""


def assets():
    return []
